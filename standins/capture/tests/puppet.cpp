// A program to be watched: puppet SCRIPT [/service]. The script is UTF-8, with a step on each line and "|" between its
// fields. The steps are listed in Steps().
#include <windows.h>

#include <shellapi.h>

#include <functional>
#include <map>

#include "support/command_line.h"
#include "support/file.h"
#include "support/path.h"
#include "support/process.h"
#include "support/system.h"
#include "support/text.h"

namespace {

using Text = const wchar_t*;
using Step = std::function<void(Text, Text)>;

mw::File held;

std::wstring FromUtf8(std::string_view text) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), text.size(), wide.data(), wide.size()));
  return wide;
}

mw::File Open(Text path, DWORD creation, DWORD sharing = 0, DWORD flags = 0) {
  return mw::File(CreateFileW(path, GENERIC_WRITE, sharing, nullptr, creation, flags, nullptr));
}

void ForgeThroughMapping(Text path, Text text) {
  const mw::File file(CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  const FILETIME time = file.WriteTime().value();
  {
    const mw::Handle mapping(CreateFileMappingW(file.Get(), nullptr, PAGE_READWRITE, 0, 0, nullptr));
    const mw::MappedView view(MapViewOfFile(mapping.Get(), FILE_MAP_WRITE, 0, 0, 0));
    mw::Narrow(text).copy(static_cast<char*>(view.Get()), wcslen(text));
  }
  SetFileTime(file.Get(), nullptr, nullptr, &time);
}

void Meet(Text name, Text) {
  const mw::Handle arrived(CreateEventW(nullptr, TRUE, FALSE, (name + std::wstring(L".arrived")).c_str()));
  const mw::Handle go(CreateEventW(nullptr, TRUE, FALSE, (name + std::wstring(L".go")).c_str()));
  SetEvent(arrived.Get());
  WaitForSingleObject(go.Get(), INFINITE);
}

// As Meet, but like a program that waits for the user, with its messages handled.
void AwaitUser(Text name, Text) {
  const mw::Handle arrived(CreateEventW(nullptr, TRUE, FALSE, (name + std::wstring(L".arrived")).c_str()));
  const mw::Handle go(CreateEventW(nullptr, TRUE, FALSE, (name + std::wstring(L".go")).c_str()));
  SetEvent(arrived.Get());
  const HANDLE objects[] = {go.Get()};
  while (MsgWaitForMultipleObjects(1, objects, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
}

std::map<std::wstring, Step> Steps() {
  return {
      {L"write", [](Text path, Text text) { Open(path, CREATE_ALWAYS).Write(mw::Narrow(text)); }},
      {L"create-new", [](Text path, Text text) { Open(path, CREATE_NEW).Write(mw::Narrow(text)); }},
      {L"forge", ForgeThroughMapping},
      {L"hold", [](Text path, Text) { held = Open(path, OPEN_EXISTING, FILE_SHARE_READ); }},
      {L"write-held", [](Text text, Text) { held.Write(mw::Narrow(text)); }},
      {L"delete", [](Text path, Text) { DeleteFileW(path); }},
      {L"delete-on-close", [](Text path, Text) { Open(path, OPEN_EXISTING, 0, FILE_FLAG_DELETE_ON_CLOSE); }},
      {L"protect", [](Text path, Text) { SetFileAttributesW(path, FILE_ATTRIBUTE_READONLY); }},
      {L"move", [](Text from, Text to) { MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING); }},
      {L"move-folder", [](Text from, Text to) { MoveFileW(from, to); }},
      {L"mkdir", [](Text path, Text) { CreateDirectoryW(path, nullptr); }},
      {L"rmdir", [](Text path, Text) { RemoveDirectoryW(path); }},
      {L"read", [](Text path, Text) { mw::ReadWholeFile(mw::Narrow(path)); }},
      {L"spawn", [](Text script, Text) { mw::StartProgram(mw::ModulePath(nullptr), mw::Narrow(script)); }},
      {L"spawn-console",
       [](Text script, Text) {
         mw::StartProgram(mw::ModulePath(nullptr), mw::Narrow(script), {.flags = CREATE_NEW_CONSOLE});
       }},
      {L"copy", [](Text from, Text to) { CopyFileW(from, to, FALSE); }},
      // The program that the step names is a copy of this one, which is given a script.
      {L"run", [](Text program, Text script) { mw::StartProgram(mw::Narrow(program), mw::Narrow(script)); }},
      {L"run-and-wait",
       [](Text program, Text script) {
         if (const auto started = mw::StartProgram(mw::Narrow(program), mw::Narrow(script))) started->Wait();
       }},
      {L"shell", [](Text program, Text script) { ShellExecuteW(nullptr, nullptr, program, script, nullptr, SW_SHOW); }},
      {L"set-value",
       [](Text key, Text value) {
         RegSetValueW(HKEY_CURRENT_USER, key, REG_SZ, value, wcslen(value) * sizeof(wchar_t));
       }},
      {L"meet", Meet},
      {L"await-user", AwaitUser},
  };
}

void RunScript() {
  const std::string script = mw::ReadWholeFile(mw::OwnArguments().at(0)).value();
  for (const std::string_view line : mw::SplitLines(script)) {
    std::vector<std::string_view> fields = mw::Split(line, '|');
    fields.resize(3);
    Steps().at(FromUtf8(fields[0]))(FromUtf8(fields[1]).c_str(), FromUtf8(fields[2]).c_str());
  }
}

void WINAPI RunAsService(DWORD, char** arguments) {
  SERVICE_STATUS status = {SERVICE_WIN32_OWN_PROCESS, SERVICE_RUNNING};
  SetServiceStatus(RegisterServiceCtrlHandlerA(arguments[0], [](DWORD) WINAPI {}), &status);
  RunScript();
}

int Run() {
  if (mw::OwnArguments().size() == 1) {
    RunScript();
    return 0;
  }
  char name[] = "puppet";
  const SERVICE_TABLE_ENTRYA services[] = {{name, RunAsService}, {}};
  return StartServiceCtrlDispatcherA(services) ? 0 : 1;
}

}  // namespace

int main() { return Run(); }

// The same as a program with windows, which the system can tell to be waiting for its user.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return Run(); }
