// One scan: its walks, and what counts as a hit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "diagnostics/mwscan32/hit_file.h"
#include "diagnostics/mwscan32/mwscan32.h"
#include "diagnostics/shell/shell_folder.h"

namespace mw::scan {

inline constexpr char kShortcuts[] = "SHORTCUTS";
inline constexpr char kDrivers[] = "DRIVER";

struct Request {
  const char* wanted;  // the nodes' texts, separated by "|"
  bool startMenu;
  bool drives;
  const char* iniName;
  ScanCallback callback;
  void* context;
  DWORD flags;
};

class Scan {
 public:
  explicit Scan(const Request& request);

  ScanResult Run();

 private:
  bool WalkStartMenu(const ShellFolder& desktop);
  bool WalkDrives(const ShellFolder& desktop);
  void WalkTree(const ShellFolder& folder);
  void WalkItems(const ShellFolder& folder);
  void Examine(const std::string& path, ScanNode& node);
  void Report(ScanNode& node, const std::string& path, const char* target = nullptr, const char* name = nullptr);

  Request request_;
  std::vector<ScanNode> nodes_;
  std::optional<HitFile> file_;
  bool inStartMenuWalk_ = false;
};

}  // namespace mw::scan
