// The suite's libraries that programs in other folders load. Windows finds a DLL that such a program needs only in
// that program's folder, the system folders and PATH, so they go into the system folder, counted under SharedDLLs as
// every setup counts what it shares there: the last product to go deletes the file.
#include <windows.h>

#include "standins/mwsetup/settings.h"
#include "standins/mwsetup/steps.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/shared_files.h"
#include "support/version.h"

namespace setup {
namespace {

// The helpers of MwVerify.exe, which forwards its exports to them.
constexpr const char* kSystemFiles[] = {"mwaf32.dll"};

// Which of the counts under SharedDLLs are ours, so that a second run of the setup counts nothing twice.
constexpr char kCountedKey[] = R"(Software\Dynalith Inc\Mendwell\System Files)";

bool IsCounted(const std::string& path) {
  const auto key = mw::RegKey::Open(HKEY_LOCAL_MACHINE, kCountedKey);
  return key && key->Value(path).has_value();
}

std::optional<mw::Version> FileVersionOf(const std::string& path) {
  const auto info = mw::VersionInfo::Of(path);
  return info ? info->FileVersion() : std::nullopt;
}

// A shared file is replaced only by one at least as new, for another product may have brought a later one. One
// without a version resource is taken for older; one that cannot be read is tried, and kept if it cannot be replaced.
bool MayReplace(const std::string& source, const std::string& target) {
  if (!mw::PathExists(target)) return true;
  const auto theirs = FileVersionOf(target);
  return !theirs || FileVersionOf(source).value_or(mw::Version{}) >= *theirs;
}

bool Install(const std::string& folder) {
  const auto counted = mw::RegKey::Create(HKEY_LOCAL_MACHINE, kCountedKey);
  if (!counted) return false;
  bool done = true;
  for (const char* file : kSystemFiles) {
    const std::string source = mw::JoinPath(folder, file);
    const std::string target = mw::JoinPath(mw::SystemFolder(), file);
    const bool wasThere = mw::PathExists(target);
    // Counted whatever copy stays, so that the last product to go, and only that, deletes it. A count that is no
    // number belongs to a product that nobody can read, and is left as it is: the file then stays for good.
    const auto users = mw::SharedUsers(target);
    if (!IsCounted(target) && users) {
      // A file that was there without a count was put there by a setup that counted nothing: it keeps one for that.
      if (wasThere && *users == 0 && !mw::AddSharedUser(target)) return false;
      if (!mw::AddSharedUser(target)) return false;
    }
    // Only a count that was really added is taken off again at removal.
    if (users && !counted->SetDword(target, 1)) return false;
    // A copy that a running program has loaded cannot be replaced, and needs not be when it is this one.
    if (MayReplace(source, target) && !CopyFileA(source.c_str(), target.c_str(), FALSE) &&
        mw::ReadWholeFile(source) != mw::ReadWholeFile(target)) {
      done = false;
    }
  }
  return done;
}

bool Remove(const std::string& /*folder*/) {
  for (const char* file : kSystemFiles) {
    const std::string target = mw::JoinPath(mw::SystemFolder(), file);
    if (!IsCounted(target)) continue;
    // A count that is no number is another product's that nobody can read: the file stays for it.
    if (mw::TakeSharedUser(target, target) == 0u &&
        (!mw::RemoveFile(target) || !EraseSettings({{mw::kSharedDllsKey, target}}))) {
      return false;
    }
    if (!EraseSettings({{kCountedKey, target}})) return false;
  }
  return true;
}

}  // namespace

const Step kSystemFolderStep{"the suite's libraries in the system folder", Install, Remove};

}  // namespace setup
