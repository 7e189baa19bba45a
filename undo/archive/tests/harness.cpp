// The helpers of the archive tests.
#include "undo/archive/tests/harness.h"

#include <cstdio>
#include <random>

#include "support/path.h"

namespace archive::test {
namespace {

constexpr char kFloppyFolder[] = "C:\\Floppy";

Hook* activeHook = nullptr;
std::string floppyLabel;

UINT WINAPI DriveType(const char* root) { return root[0] == 'A' ? DRIVE_REMOVABLE : DRIVE_FIXED; }

BOOL WINAPI VolumeInformation(const char* root, char* label, DWORD room, DWORD*, DWORD*, DWORD*, char*, DWORD) {
  return root[0] == 'A' && mw::CopyText(label, room, floppyLabel);
}

size_t TemporaryFileCount() { return mw::ListFolder(mw::TempFolder(), "ECP*").size(); }

}  // namespace

Site::Site(const Files& files) : temporaryFiles_(TemporaryFileCount()) {
  for (const auto& [name, content] : files) Write(name, content);
  SetCurrentDirectoryA(Path().c_str());
}

Site::~Site() {
  SetCurrentDirectoryA("C:\\Work");
  CHECK(TemporaryFileCount() == temporaryFiles_);
}

std::string Site::Host(const std::string& command) const {
  const Outcome outcome = OnHost("set -eo pipefail; " + command, Path());
  REQUIRE_MESSAGE(outcome.code == 0, command, ": ", outcome.output);
  return outcome.output;
}

Archive::Archive(const std::string& name, int32_t mode) { REQUIRE(Et4ZipOpen(name.c_str(), mode, &handle) == kOk); }

int Archive::Zip(const char* include, const char* switches, const char* exclude) {
  return Et4Zip(&handle, include, exclude, switches);
}

int Archive::UnZip(const char* folder, const char* switches, const char* include, const char* exclude) {
  return Et4UnZip(&handle, folder, nullptr, include, exclude, switches);
}

int Zip(const std::string& archive, const char* include, const std::string& switches, const char* exclude) {
  return Archive(archive).Zip(include, switches.c_str(), exclude);
}

int Extract(const std::string& archive, const char* folder, const std::string& switches, const char* include) {
  mw::CreateFolders(folder);
  return Et4QUnZip(archive.c_str(), folder, include, switches.c_str());
}

int Test(const std::string& archive, const std::string& switches) {
  return Et4QUnZip(archive.c_str(), nullptr, "*.*", ("-T " + switches).c_str());
}

int OpenResult(const char* name, int32_t mode) {
  HANDLE handle = nullptr;
  const int result = Et4ZipOpen(name, mode, &handle);
  CHECK((handle == INVALID_HANDLE_VALUE) == (result != kOk));
  Et4ZipClose(&handle);
  return result;
}

Names List(const std::string& archive, const std::string& switches) {
  const Hook hook;
  Test(archive, switches);
  Names names;
  for (const CPrintRecord& record : hook.records) {
    if (names.empty() || names.back() != record.itemName) names.push_back(record.itemName);
  }
  return names;
}

Files Contents(const std::string& archive, const std::string& switches) {
  const ScratchFolder output;
  CHECK(Extract(archive, output.Path().c_str(), "-D " + switches) == kOk);
  return FilesIn(output.Path());
}

Hook::Hook(int16_t toQuestions)
    : Hook([=](const CPrintRecord& record) { return record.kind == RecordKind::Question ? toQuestions : kAnswerOk; }) {}

Hook::Hook(Answer answer) : answer_(std::move(answer)) {
  activeHook = this;
  Et4SetCPrint(1);
  Et4CPrintHook(Receive);
}

Hook::~Hook() {
  Et4CPrintHook(nullptr);
  Et4SetCPrint(0);
}

Names Hook::Messages() const {
  Names messages;
  for (const CPrintRecord& record : records) {
    if (record.kind == RecordKind::Question && record.code != kAskOverwrite) {
      messages.push_back(record.code == kAskInsertDisk ? mw::Format("disk %d", record.diskNumber) : "last disk");
    } else if (record.kind != RecordKind::Progress) {
      messages.push_back(mw::Format("%s %d", record.itemName, record.code));
    } else if (record.operation == Operation::Skipped) {
      messages.push_back(mw::Format("%s skipped", record.itemName));
    }
  }
  return messages;
}

int16_t WINAPI Hook::Receive(CPrintRecord record) {
  activeHook->records.push_back(record);
  // An engine that asks for ever is to fail the test, not to hang it.
  constexpr size_t kMostMessages = 50;
  return activeHook->Messages().size() > kMostMessages ? kAnswerCancel : activeHook->answer_(record);
}

Floppy::Floppy() : driveType_("GetDriveTypeA", DriveType), label_("GetVolumeInformationA", VolumeInformation) {
  REQUIRE(mw::CreateFolders(kFloppyFolder));
  REQUIRE(OnHost(R"(ln -s ../drive_c/Floppy "$PREFIX/dosdevices/a:")").code == 0);
}

Floppy::~Floppy() {
  OnHost(R"(rm "$PREFIX/dosdevices/a:")");
  mw::RemoveTree(kFloppyFolder);
}

void Floppy::Insert(const std::string& label, const Files& files) const {
  for (const auto& file : mw::ListFolder(kFloppyFolder)) CHECK(mw::RemoveFile(mw::JoinPath(kFloppyFolder, file.name)));
  floppyLabel = label;
  for (const auto& [name, content] : files) WriteTestFile(mw::JoinPath(kFloppyFolder, name), content);
}

Files FilesIn(const std::string& folder) {
  Files files;
  for (const mw::FolderEntry& entry : mw::ListFolder(folder)) {
    const std::string path = mw::JoinPath(folder, entry.name);
    if (!entry.IsFolder()) {
      files[entry.name] = ReadTestFile(path);
      continue;
    }
    for (const auto& [name, content] : FilesIn(path)) files[mw::JoinPath(entry.name, name)] = content;
  }
  return files;
}

Names NamesOf(const Files& files) {
  Names names;
  for (const auto& file : files) names.push_back(file.first);
  return names;
}

std::string Prose(size_t size) {
  constexpr const char* kWords[] = {"every ", "file ", "comes ", "back ", "as ", "it ", "went ", "in.\r\n"};
  std::minstd_rand random(size);
  std::string text;
  while (text.size() < size) text += kWords[random() % std::size(kWords)];
  return text.substr(0, size);
}

std::string Noise(size_t size) {
  std::minstd_rand random(size);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() >> 8);
  return bytes;
}

void SetTime(const std::string& path, const char* time) {
  SYSTEMTIME t{};
  std::sscanf(time, "%hu-%hu-%hu %hu:%hu:%hu", &t.wYear, &t.wMonth, &t.wDay, &t.wHour, &t.wMinute, &t.wSecond);
  FILETIME written;
  REQUIRE(SystemTimeToFileTime(&t, &written));
  REQUIRE(SetFileTime(mw::File::Open(path, GENERIC_WRITE, 0, OPEN_EXISTING).Get(), nullptr, nullptr, &written));
}

std::string TimeOf(const std::string& path) {
  const FILETIME written = mw::File::OpenForReading(path).WriteTime().value();
  SYSTEMTIME t;
  FileTimeToSystemTime(&written, &t);
  return mw::Format("%d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
}

}  // namespace archive::test
