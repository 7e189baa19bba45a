// The scan first lists every folder, so that it knows how many programs there are, and then reads each program.
#include "standins/velmor/scan.h"

#include <algorithm>
#include <utility>

#include "standins/velmor/import_table.h"
#include "support/file.h"
#include "support/path.h"
#include "support/text.h"

namespace velmor {
namespace {

constexpr const char* kLibraryExtensions[] = {".dll", ".ocx", ".cpl", ".drv", ".scr"};

std::string StampOf(const mw::FolderEntry& entry) {
  return mw::Format("%08lx%08lx-%lx", entry.writeTime.dwHighDateTime, entry.writeTime.dwLowDateTime,
                    static_cast<DWORD>(entry.size));
}

}  // namespace

Scan::Scan(ProgramList earlier, std::string path, Callback progress, const std::string& exceptions, DWORD mode)
    : earlier_(std::move(earlier)), path_(std::move(path)), progress_(progress), mode_(mode) {
  const std::string text = mw::ReadWholeFile(exceptions).value_or("");
  for (const std::string_view line : mw::SplitLines(text)) {
    if (!mw::Trim(line).empty()) leftOut_.emplace_back(mw::Trim(line));
  }
}

std::optional<DWORD> Scan::Step() {
  if (stopped_) return ERROR_CANCELLED;
  if (!std::exchange(started_, true)) {
    ChooseDrives();
  } else if (!folders_.empty()) {
    const std::string folder = folders_.back();
    folders_.pop_back();
    ListFolder(folder);
    if (folders_.empty()) Tell(kProgress, 0, candidates_.size());
  } else if (const size_t done = list_.All().size(); done < candidates_.size()) {
    Examine(std::move(candidates_[done]));
    Tell(kProgress, done + 1, candidates_.size());
  } else {
    Tell(kWorking, path_);
    return list_.Save(path_) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
  }
  return std::nullopt;
}

void Scan::ChooseDrives() {
  for (std::string root = "Z:\\"; root[0] >= 'A'; --root[0]) {
    if (GetDriveTypeA(root.c_str()) > DRIVE_NO_ROOT_DIR && Tell(kMayScanDrive, root) == kScanDrive) {
      folders_.push_back(root);
    }
  }
}

void Scan::ListFolder(const std::string& folder) {
  if (std::ranges::any_of(leftOut_, [&](const std::string& leftOut) { return mw::IsWithin(folder, leftOut); })) return;
  Tell(kScanning, folder);
  for (const mw::FolderEntry& entry : mw::ListFolder(folder)) {
    if ((entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) continue;
    if (entry.IsFolder()) {
      folders_.push_back(mw::JoinPath(folder, entry.name));
    } else if (IsProgram(entry.name)) {
      candidates_.push_back({mw::JoinPath(folder, entry.name), StampOf(entry)});
    }
  }
}

void Scan::Examine(Program program) {
  Tell(kExamining, program.path);
  const Program* known = earlier_.Find(program.path);
  program.libraries = known && known->stamp == program.stamp ? known->libraries : ImportedLibraries(program.path);
  list_.Add(std::move(program));
}

bool Scan::IsProgram(const std::string& name) const {
  const auto hasExtension = [&](const char* extension) { return mw::EqualNoCase(mw::ExtensionOf(name), extension); };
  return hasExtension(".exe") ||
         (mode_ == kModeProgramsAndLibraries && std::ranges::any_of(kLibraryExtensions, hasExtension));
}

DWORD Scan::Tell(Notice notice, ULONG_PTR item, DWORD total) {
  const DWORD answer = progress_(notice, item, total);
  stopped_ |= answer == kStop;
  return answer;
}

DWORD Scan::Tell(Notice notice, const std::string& text) {
  return Tell(notice, reinterpret_cast<ULONG_PTR>(text.c_str()));
}

}  // namespace velmor
