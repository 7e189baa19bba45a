// Reads the catalogue, and installs and takes back its patches.
#include "standins/tpdll/patch.h"

#include "interfaces/mwprbmgr.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"
#include "undo/archive/codecs/crc32.h"

namespace {

std::string InOwnFolder(std::string_view name) { return mw::JoinPath(mw::ModuleFolder(mw::ThisModule()), name); }

// So that the problem manager can undo the patch too, also in another process.
bool LogChange(const std::string& path) {
  ProblemElem* problem = GetProblemBeingFixed();
  return !problem || problem->LogFixOperation(kOpFileChanged, 1, path.c_str(), nullptr);
}

}  // namespace

std::string CataloguePath() { return InOwnFolder(kPatchCatalogue); }

Patch::Patch(std::string name)
    : name_(std::move(name)), file_(InOwnFolder(Setting("File"))), target_(Setting("Target")) {}

std::vector<Patch> Patch::ForApplication(std::string_view applicationPath) {
  const std::string application(mw::FileNameOf(applicationPath));
  const std::string names = mw::ReadIniString(CataloguePath(), "Applications", application);
  std::vector<Patch> patches;
  for (const std::string_view name : mw::Split(names, ',')) patches.emplace_back(std::string(mw::Trim(name)));
  return patches;
}

bool Patch::IsInstalled() const {
  const auto bytes = mw::ReadWholeFile(target_);
  return bytes && HasChecksum(*bytes);
}

TPState Patch::Arrival() const {
  if (!mw::File::Open(file_, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING)) {
    return GetLastError() == ERROR_SHARING_VIOLATION ? TPState::Downloading : TPState::Failed;
  }
  const auto bytes = mw::ReadWholeFile(file_);
  return bytes && HasChecksum(*bytes) ? TPState::Finished : TPState::Failed;
}

bool Patch::Install() const {
  const auto bytes = mw::ReadWholeFile(file_);
  const auto earlier = mw::ReadWholeFile(target_);
  return bytes && HasChecksum(*bytes) && earlier && mw::SaveFile(BackupPath(), *earlier) && LogChange(target_) &&
         mw::SaveFile(target_, *bytes);
}

bool Patch::Undo() const {
  const auto earlier = mw::ReadWholeFile(BackupPath());
  return earlier && IsInstalled() && mw::SaveFile(target_, *earlier);
}

std::string Patch::Setting(const char* key) const { return mw::ReadIniString(CataloguePath(), name_, key); }

bool Patch::HasChecksum(std::string_view bytes) const {
  const uint32_t crc = ~archive::Crc32Update(bytes.data(), bytes.size(), archive::kCrc32Start);
  return mw::EqualNoCase(Setting("Checksum"), mw::Format("%08X", crc));
}
