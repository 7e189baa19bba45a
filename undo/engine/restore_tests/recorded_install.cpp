// Making undo archives without a change monitor, and reading their analysis.
#include "undo/engine/restore_tests/recorded_install.h"

#include "support/file.h"
#include "support/path.h"
#include "undo/archive/et4.h"
#include "undo/engine/restore/record_view.h"

using namespace mw::test;

namespace undo::test {
namespace {

DWORD StateOf(bool existedBefore, bool existsAfter) {
  return !existedBefore ? kAdded : existsAfter ? kModified : kDeleted;
}

}  // namespace

FILETIME TimeIn(WORD year) {
  const SYSTEMTIME noon{.wYear = year, .wMonth = 6, .wDay = 15, .wHour = 12, .wSecond = 7, .wMilliseconds = 250};
  FILETIME time;
  SystemTimeToFileTime(&noon, &time);
  return time;
}

void SetYear(const std::string& path, WORD year) {
  const FILETIME time = TimeIn(year);
  REQUIRE(SetFileTime(mw::File::Open(path, GENERIC_WRITE, 0, OPEN_EXISTING).Get(), nullptr, nullptr, &time));
}

TypedData Text(const std::string& text) { return {REG_SZ, text + '\0'}; }

std::string InMachine(const std::string& key) { return "HKEY_LOCAL_MACHINE\\" + key; }

void RecordedInstall::Folder(DWORD state, const std::string& path) {
  if (state == kAdded) mw::CreateFolders(path);
  changes_.Add(Record(state, kFolder, path));
}

void RecordedInstall::File(const std::string& path, const Version<std::string>& before,
                           const Version<std::string>& after, DWORD attributesBefore) {
  DifRecord record = Record(StateOf(before.has_value(), after.has_value()), kFile, path);
  if (before) {
    WriteTestFile(SavedVersion(++savedVersions_), *before);
    record.oldData.file = {0, TimeIn(kYearBefore), before->size(), 0, attributesBefore, savedVersions_};
  }
  if (after) {
    WriteTestFile(path, *after);
    SetYear(path, kYearInstalled);
    record.newData.file = {0, TimeIn(kYearInstalled), after->size()};
  }
  changes_.Add(record);
}

void RecordedInstall::Key(DWORD state, const std::string& key) {
  if (state == kAdded) mw::RegKey::Create(HKEY_LOCAL_MACHINE, key);
  changes_.Add(Record(state, kKey, InMachine(key)));
}

void RecordedInstall::Value(const std::string& key, const std::string& name, const Version<TypedData>& before,
                            const Version<TypedData>& after) {
  DifRecord record = Record(StateOf(before.has_value(), after.has_value()), kValue, InMachine(key), name);
  if (before) record.oldData.value = test::Value(before->type, before->bytes);
  if (after) {
    record.newData.value = test::Value(after->type, after->bytes);
    mw::RegKey::Create(HKEY_LOCAL_MACHINE, key)->SetValue(name, after->type, after->bytes);
  }
  changes_.Add(record);
}

void RecordedInstall::IniFile(const std::string& path, const std::string& before, const std::string& after) {
  Dif earlier;
  Dif later;
  WriteTestFile(path, before);
  MAKEDIF_TakeIniSnapshot(path.c_str(), nullptr, &earlier.handle);
  WriteTestFile(path, after);
  MAKEDIF_TakeIniSnapshot(path.c_str(), nullptr, &later.handle);
  REQUIRE(MAKEDIF_ComputeDifIni(&earlier.handle, &later.handle, &changes_.handle) == 0);
}

std::string RecordedInstall::Pack(const std::string& description) {
  ArchiveHeader header = changes_.Header();
  mw::CopyText(header.description, description);
  members_.Write(kHeaderMember, {reinterpret_cast<char*>(&header), sizeof header});
  changes_.Save(members_ / kDifferenceMember);

  const std::string path = archives_ / "VSRV000.bta";
  HANDLE zip;
  REQUIRE(Et4ZipOpen(path.c_str(), archive::kOpenCreate, &zip) == archive::kOk);
  CHECK(Et4Zip(&zip, (members_ / "*.*").c_str(), nullptr, "-A -.R -M") == archive::kOk);
  Et4ZipClose(&zip);
  return path;
}

Analysed::Analysed(const std::string& archive, DWORD flags, std::function<bool(DWORD code)> goesOn)
    : request{.flags = flags, .callerValue = reinterpret_cast<DWORD>(this), .callback = OnMessage},
      goesOn_(std::move(goesOn)) {
  mw::CopyText(request.archivePath, archive);
  result = IRESTLIB_AnalyzeArchive(&request, &handle);
}

DifRecord Analysed::Record(const std::string& fullName) const {
  REQUIRE(handle != nullptr);
  DifRecord record;
  DifFindHandle* search =
      MAKEDIF_FindFirst(&handle->file, MAKEDIF_TYPE_ANY, MAKEDIF_STATE_RECORDS, nullptr, nullptr, nullptr, &record);
  bool found = search != nullptr;
  for (; found; found = MAKEDIF_FindNext(search, &record)) {
    FreeValueData(record);
    if (mw::SameName(FullNameOf(record), fullName)) break;
  }
  MAKEDIF_FindClose(search);
  REQUIRE_MESSAGE(found, "no record of ", fullName);
  return record;
}

std::string Analysed::Verdict(const std::string& fullName) const {
  const DifAnalysis analysis = Record(fullName).analysis;
  return mw::Format("%lu %lu %lu %lu", analysis.action, analysis.risk, analysis.explanation, analysis.selected);
}

void Analysed::Untick(const std::string& fullName) const {
  DifRecord record = Record(fullName);
  record.analysis.selected = FALSE;
  MAKEDIF_ModifyRecord(&handle->file, record.node, MAKEDIF_PART_SELECTION, &record, FALSE);
}

RestoreCounters Analysed::Undo() {
  REQUIRE(result == IRESTLIB_OK);
  messages.clear();
  ArchiveHeader header{};
  CHECK(IRESTLIB_Begin(handle, &header) == 0);
  return header.counters;
}

DWORD WINAPI Analysed::OnMessage(ProgressMessage* message) {
  auto& self = *reinterpret_cast<Analysed*>(message->callerValue);
  self.messages.push_back(message->code);
  return !self.goesOn_ || self.goesOn_(message->code);
}

}  // namespace undo::test
