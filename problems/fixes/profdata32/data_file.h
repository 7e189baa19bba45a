// The data file on disk, and the message boxes that tell what is wrong with it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "problems/fixes/profdata32/profile_data.h"

namespace profdata {

class DataFile {
 public:
  // Nothing, after a message box, when the file is missing, unreadable or corrupt.
  static std::optional<DataFile> Open(const char* path);

  const std::vector<Profile>& Profiles() const { return profiles_; }

  // Goes by the file-name part of `name`; null when there is no such profile.
  const Profile* FindProfile(const char* name) const;

  // Nothing, after a message box, when the records are corrupt.
  std::optional<std::vector<Problem>> ProblemsOf(const Profile& profile) const;

 private:
  std::string path_;
  std::vector<uint8_t> bytes_;
  std::vector<Profile> profiles_;
};

}  // namespace profdata
