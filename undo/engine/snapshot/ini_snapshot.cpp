// Reads an INI file into a difference file.
//
// The text is parsed here instead of through the profile functions. They show only the first "device" line, need a
// pass over the file for each key, and on Windows NT answer for WIN.INI from the registry but for its saved copy from
// the disk.
#include "undo/engine/snapshot/ini_snapshot.h"

#include "support/file.h"
#include "support/text.h"
#include "undo/engine/store/dif_walk.h"
#include "undo/engine/util/checksum.h"

namespace undo {
namespace {

class IniReader {
 public:
  IniReader(const std::string& recordedPath, DifFile& snapshot) : path_(recordedPath), snapshot_(snapshot) {}

  IniSnapshotResult Read(std::string_view text) {
    result_.isFaithful = text.find('\0') == text.npos;
    while (!text.empty()) {
      const size_t end = std::min(text.find_first_of("\r\n"), text.size());
      ReadLine(mw::Trim(text.substr(0, end)));
      text.remove_prefix(std::min(end + 1, text.size()));
    }
    if (const DifOffset firstFile = snapshot_.Image().Load<DifOffset>(TreeHead(Tree::Ini))) {
      snapshot_.SetChecksum(firstFile, total_);
    }
    return result_;
  }

 private:
  void ReadLine(std::string_view line) {
    const size_t equals = line.find('=');
    if (line.starts_with('[')) {
      // A closing bracket can be the second byte of a character, but the last one of the line cannot.
      AddSection(mw::Trim(line.substr(1, line.rfind(']') - 1)));
    } else if (section_ != 0 && equals != line.npos && equals > 0 && !line.starts_with(';')) {
      AddEntry(mw::Trim(line.substr(0, equals)), mw::Trim(line.substr(equals + 1)));
    }
  }

  void AddSection(std::string_view name) {
    section_ = 0;
    sectionName_ = name;
    if (Fits(name)) {
      snapshot_.Add(0, RouteTo(MAKEDIF_TYPE_INISECTION, path_, name, {}), {MAKEDIF_STATE_PRESENT}, &section_);
    }
  }

  void AddEntry(std::string_view key, std::string_view value) {
    const bool isDriver = IsDriverLine(sectionName_, key);
    if (!Fits(key) || (isDriver && value.empty())) {
      return;
    }
    if (!isDriver && snapshot_.Siblings(LeavesHead(section_)).contains(SortKey({key}))) {
      result_.isFaithful = false;
      return;
    }
    value = isDriver ? value : WithoutQuotes(value);
    if (!Fits(value)) {
      value = value.substr(0, kMaxNamePart);
    }
    Change change{MAKEDIF_STATE_PRESENT};
    change.oldData.entry.checksum = BlockChecksum(value.data(), value.size());
    mw::CopyText(change.oldData.entry.text, value);
    const Step step{MAKEDIF_TYPE_INIENTRY, isDriver ? "device" : std::string(key)};
    snapshot_.Add(section_, {&step, 1}, change);
    total_ += change.oldData.entry.checksum;
    result_.hasEntries = true;
  }

  bool Fits(std::string_view text) {
    const bool fits = text.size() <= kMaxNamePart;
    result_.isFaithful = result_.isFaithful && fits;
    return fits;
  }

  const std::string& path_;
  DifFile& snapshot_;
  DifOffset section_ = 0;
  std::string_view sectionName_;
  uint32_t total_ = 0;
  IniSnapshotResult result_;
};

}  // namespace

std::string_view WithoutQuotes(std::string_view value) {
  const bool isQuoted = value.size() >= 2 && value.front() == value.back() &&  //
                        (value.front() == '"' || value.front() == '\'');
  return isQuoted ? value.substr(1, value.size() - 2) : value;
}

bool IsDriverLine(std::string_view section, std::string_view key) {
  return IsDeviceEntry(key) && mw::EqualNoCase(section, "386Enh");
}

IniSnapshotResult TakeIniSnapshot(const std::string& iniPath, const std::string& recordedPath, DifFile& snapshot) {
  const auto text = mw::ReadWholeFile(iniPath);
  return text ? IniReader(recordedPath, snapshot).Read(*text) : IniSnapshotResult{};
}

}  // namespace undo
