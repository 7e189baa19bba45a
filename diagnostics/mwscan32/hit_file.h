// The INI file into which a scan writes its hits.
#pragma once

#include <string>

#include "diagnostics/mwscan32/mwscan32.h"

namespace mw::scan {

class HitFile {
 public:
  explicit HitFile(const char* iniName);

  // Removes the lines of an earlier scan.
  void Clear(const ScanNode& node);
  void Add(ScanNode& node, const ScanHit& hit);

  // Whether everything is on disk.
  bool Close() const;

 private:
  void Write(const ScanNode& node, const char* key, const char* value);

  std::string path_;
  bool sound_ = false;
};

}  // namespace mw::scan
