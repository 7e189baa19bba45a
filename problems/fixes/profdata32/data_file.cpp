// Loads the data file through the core library.
#include "problems/fixes/profdata32/data_file.h"

#include "interfaces/mwcore32.h"
#include "support/handle.h"
#include "support/path.h"

namespace profdata {
namespace {

constexpr int kBlockSize = 4096;

std::nullopt_t Complain(const std::string& text) {
  ShowErrorBox(nullptr, text.c_str(), "PROFDATA - Error");
  return std::nullopt;
}

std::nullopt_t ComplainOfCorruption(const std::string& path) { return Complain(path + " file is corrupt."); }

std::optional<std::vector<uint8_t>> ReadBytes(const char* path) {
  BufferedFile* file = OpenBufferedFile(path, BufferedFileMode::Read, kBlockSize);
  if (!file) return std::nullopt;
  const mw::ScopeExit close([&] { CloseBufferedFile(file); });
  std::vector<uint8_t> bytes;
  for (;;) {
    uint8_t block[kBlockSize];
    const int count = ReadBufferedFile(file, block, sizeof block);
    if (count < 0) return std::nullopt;
    if (count == 0) return bytes;
    bytes.insert(bytes.end(), block, block + count);
  }
}

}  // namespace

std::optional<DataFile> DataFile::Open(const char* path) {
  if (!path) return std::nullopt;
  DataFile file;
  file.path_ = path;
  if (!DoesFileExist(path)) return Complain(file.path_ + " file does not exist.");
  auto bytes = ReadBytes(path);
  if (!bytes) return Complain("Unable to open Output file\n" + file.path_ + " .");
  auto profiles = ReadProfiles(*bytes);
  if (!profiles) return ComplainOfCorruption(file.path_);
  file.bytes_ = std::move(*bytes);
  file.profiles_ = std::move(*profiles);
  return file;
}

const Profile* DataFile::FindProfile(const char* name) const {
  for (const Profile& profile : profiles_) {
    if (name && mw::SameName(profile.name, GetFileNamePart(name))) return &profile;
  }
  return nullptr;
}

std::optional<std::vector<Problem>> DataFile::ProblemsOf(const Profile& profile) const {
  auto problems = ReadProblems(bytes_, profile);
  if (!problems) return ComplainOfCorruption(path_);
  return problems;
}

}  // namespace profdata
