// The suite's libraries that programs in other folders load. Windows finds a DLL that such a program needs only in
// that program's folder, the system folders and PATH, so they go into the system folder, counted under SharedDLLs as
// every setup counts what it shares there: the last product to go deletes the file.
#include <windows.h>

#include "standins/mwsetup/settings.h"
#include "standins/mwsetup/steps.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"

namespace setup {
namespace {

// The helpers of MwVerify.exe, which forwards its exports to them.
constexpr const char* kSystemFiles[] = {"mwaf32.dll"};

constexpr char kSharedDllsKey[] = R"(Software\Microsoft\Windows\CurrentVersion\SharedDLLs)";
// Which of the counts above are ours, so that a second run of the setup counts nothing twice.
constexpr char kCountedKey[] = R"(Software\Dynalith Inc\Mendwell\System Files)";

bool IsCounted(const std::string& path) {
  const auto key = mw::RegKey::Open(HKEY_LOCAL_MACHINE, kCountedKey);
  return key && key->Value(path).has_value();
}

bool Install(const std::string& folder) {
  const auto shared = mw::RegKey::Create(HKEY_LOCAL_MACHINE, kSharedDllsKey);
  const auto counted = mw::RegKey::Create(HKEY_LOCAL_MACHINE, kCountedKey);
  if (!shared || !counted) return false;
  for (const char* file : kSystemFiles) {
    const std::string source = mw::JoinPath(folder, file);
    const std::string target = mw::JoinPath(mw::SystemFolder(), file);
    const bool wasThere = mw::PathExists(target);
    // A copy that a running program has loaded cannot be replaced, and needs not be when it is this one.
    if (!CopyFileA(source.c_str(), target.c_str(), FALSE) && mw::ReadWholeFile(source) != mw::ReadWholeFile(target)) {
      return false;
    }
    if (IsCounted(target)) continue;
    // A file that was there without a count was put there by a setup that counted nothing: it keeps one for that.
    const DWORD users = shared->Dword(target).value_or(wasThere ? 1 : 0);
    if (!shared->SetDword(target, users + 1) || !counted->SetDword(target, 1)) return false;
  }
  return true;
}

bool Remove(const std::string& /*folder*/) {
  const auto shared = mw::RegKey::Open(HKEY_LOCAL_MACHINE, kSharedDllsKey, KEY_QUERY_VALUE | KEY_SET_VALUE);
  for (const char* file : kSystemFiles) {
    const std::string target = mw::JoinPath(mw::SystemFolder(), file);
    if (!IsCounted(target)) continue;
    const DWORD users = shared ? shared->Dword(target).value_or(1) : 1;
    if (users <= 1) {
      if (!mw::RemoveFile(target) || !EraseSettings({{kSharedDllsKey, target}})) return false;
    } else if (!shared->SetDword(target, users - 1)) {
      return false;
    }
    if (!EraseSettings({{kCountedKey, target}})) return false;
  }
  return true;
}

}  // namespace

const Step kSystemFolderStep{"the suite's libraries in the system folder", Install, Remove};

}  // namespace setup
