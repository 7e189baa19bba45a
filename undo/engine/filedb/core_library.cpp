// Binding the core library, and reading the uninstall product's settings.
#include "undo/engine/filedb/core_library.h"

#include <optional>

#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/suite.h"
#include "support/system.h"
#include "support/text.h"
#include "support/version.h"

namespace undo {
namespace {

constexpr char kSettingsKey[] = R"(Software\Dynalith Inc\Clearaway)";
constexpr char kUnsharedKey[] = R"(Software\Dynalith Inc\Clearaway\InstallationMonitor\NotUsedBy)";
constexpr mw::Version kOldestVersion{4, 5, 0, 0};

std::optional<CoreLibrary> loaded;

std::optional<std::string> Setting(const char* name) {
  return mw::ReadRegString(HKEY_CURRENT_USER, kSettingsKey, name);
}

// The library's own folder is current meanwhile, so that it finds what it needs in turn.
mw::Module LoadFrom(const std::string& folder) {
  const std::string path = mw::JoinPath(folder, velmor::kLibraryName);
  const auto version = mw::VersionInfo::Of(path);
  if (!version || version->FileVersion() < kOldestVersion) return {};

  const std::string previous = mw::CurrentFolder();
  SetCurrentDirectoryA(folder.c_str());
  mw::Module module(LoadLibraryA(path.c_str()));
  SetCurrentDirectoryA(previous.c_str());
  return module;
}

// The host's folder of this machine under Wine, which holds its registry and the folders of its drives; empty on
// Windows.
std::string WineMachineFolder() {
  // Wine's own calls, and the heap calls that free what it gives, which the suite does not import otherwise.
  const auto unixName = mw::SystemCall<char*(const WCHAR*)>("kernel32.dll", "wine_get_unix_file_name");
  const auto processHeap = mw::SystemCall<HANDLE WINAPI()>("kernel32.dll", "GetProcessHeap");
  const auto heapFree = mw::SystemCall<BOOL WINAPI(HANDLE, DWORD, void*)>("kernel32.dll", "HeapFree");
  if (unixName == nullptr || processHeap == nullptr || heapFree == nullptr) return "";
  char* drive = unixName(mw::Widen(mw::RootOf(mw::WindowsFolder())).c_str());
  if (drive == nullptr) return "";
  std::string folder = drive;
  heapFree(processHeap(), 0, drive);
  // ".../drive_c/", or ".../dosdevices/c:/" when the drive is known only by its link.
  const auto up = [&] { folder.erase(folder.find_last_of('/', folder.size() - 2) + 1); };
  if (folder.size() > 1) up();
  if (folder.ends_with("/dosdevices/")) up();
  return folder.size() > 1 ? folder.substr(0, folder.size() - 1) : "";
}

// Under Wine a drive may map a host folder that holds this machine, as Z: maps the host's root. Walking it would walk
// drive C again, and much of the host besides.
bool HoldsThisMachine(const std::string& root) {
  static const std::string machine = WineMachineFolder();
  if (machine.empty()) return false;
  // The drive may map any folder above the machine's, or the machine's own.
  for (size_t slash = 0;; slash = machine.find('/', slash + 1)) {
    const std::string_view below = slash == std::string::npos ? "" : std::string_view(machine).substr(slash + 1);
    const std::string folder = root + mw::ReplaceAll(below, "/", "\\");
    if (mw::IsFile(mw::JoinPath(folder, "system.reg")) && mw::IsFolder(mw::JoinPath(folder, "dosdevices"))) return true;
    if (slash == std::string::npos) return false;
  }
}

template <typename Function>
bool Bind(HMODULE module, const char* name, Function*& entry) {
  entry = mw::FindExport<Function>(module, name);
  return entry != nullptr;
}

bool BindAll(CoreLibrary& library) {
  const HMODULE module = library.module;
  for (const char* uncalled : {"VELMOR_FindFileEntryName", "VELMOR_GetFileEntryInfo", "VELMOR_GetNextOccurance"}) {
    if (GetProcAddress(module, uncalled) == nullptr) return false;
  }
  return Bind(module, "VELMOR_CreateFileDataBase", library.create) &&
         Bind(module, "VELMOR_LoadFileDataBase", library.load) &&
         Bind(module, "VELMOR_UpdateFileDataBase", library.update) &&
         Bind(module, "VELMOR_GenerateFileDataBase", library.generate) &&
         Bind(module, "VELMOR_CloseFileDataBase", library.close) &&
         Bind(module, "VELMOR_GetLinkedFiles", library.getLinkedFiles);
}

}  // namespace

const CoreLibrary* CoreLibrary::Load() {
  if (loaded) return Loaded();
  const auto folder = mw::ReadRegString(HKEY_LOCAL_MACHINE, mw::kInstalledKey, velmor::kProductValue);
  mw::Module module = folder ? LoadFrom(*folder) : mw::Module();
  if (!module) return nullptr;

  CoreLibrary library{module.Get(), *folder};
  if (!BindAll(library)) return nullptr;
  module.Release();
  loaded = library;
  return Loaded();
}

const CoreLibrary* CoreLibrary::Loaded() { return loaded ? &*loaded : nullptr; }

std::string CoreLibrary::DatabasePath() const {
  return Setting("FileDataBasePath").value_or(mw::JoinPath(folder, velmor::kDatabaseName));
}

std::string CoreLibrary::ExceptionsPath() const {
  const char* name = mw::IsWindowsNT() ? "SkipNT.dtb" : "Skiplist.dtb";
  return Setting("ExceptionDataBasePath").value_or(mw::JoinPath(folder, name));
}

DWORD ScanMode() {
  const bool isThorough = mw::ReadRegDword(HKEY_CURRENT_USER, kSettingsKey, "SafetyLevel") != 0u;
  return isThorough ? velmor::kModeProgramsAndLibraries : velmor::kModePrograms;
}

bool MayScanDrive(char letter) {
  const std::string drive(1, letter);
  const std::string root = drive + ":\\";
  if (GetDriveTypeA(root.c_str()) != DRIVE_FIXED || HoldsThisMachine(root)) return false;
  const auto drives = Setting("DrivesToScan");
  return !drives || mw::FindNoCase(*drives, drive) != std::string::npos;
}

bool IsListedAsUnshared(const std::string& path) {
  const auto key = mw::RegKey::Open(HKEY_LOCAL_MACHINE, kUnsharedKey);
  const std::string_view folder = mw::FolderOf(path);
  if (!key || mw::SameName(folder, mw::WindowsFolder()) || mw::SameName(folder, mw::SystemFolder())) return false;
  return key->Value(std::string(mw::StemOf(path))) || key->Value(std::string(mw::FileNameOf(path)));
}

}  // namespace undo
