// One patch of the catalogue: a new version of one file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "interfaces/tpdll.h"

std::string CataloguePath();

class Patch {
 public:
  // `name` is the patch's section in the catalogue.
  explicit Patch(std::string name);

  static std::vector<Patch> ForApplication(std::string_view applicationPath);

  const std::string& Name() const { return name_; }
  bool IsInstalled() const;

  // Downloading while the patch's file is still being written, Finished when it is there and its checksum is right.
  TPState Arrival() const;

  // Keeps the target's earlier bytes beside the patch's file, for Undo.
  bool Install() const;
  bool Undo() const;

 private:
  std::string Setting(const char* key) const;
  bool HasChecksum(std::string_view bytes) const;
  std::string BackupPath() const { return file_ + ".old"; }

  std::string name_;
  std::string file_;
  std::string target_;
};
