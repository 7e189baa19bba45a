// Puts the machine into the state from before the sample product.
#include "undo/installers/sample_installers.h"

#include <algorithm>

#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"

namespace sample {
namespace {

// An odd second, which the DOS time of an archive member cannot hold.
constexpr SYSTEMTIME kEarlierTime = {.wYear = 1997, .wMonth = 3, .wDay = 14, .wHour = 9, .wMinute = 26, .wSecond = 53};

bool PutFile(const EarlierFile& earlier) {
  FILETIME time;
  SystemTimeToFileTime(&kEarlierTime, &time);
  if (!mw::CreateFolders(std::string(mw::FolderOf(earlier.path)))) return false;
  mw::File file = mw::File::Create(earlier.path);
  return file && file.Write(earlier.content) && SetFileTime(file.Get(), nullptr, nullptr, &time) && file.Close() &&
         SetFileAttributesA(earlier.path, earlier.attributes);
}

bool PutKeys(HKEY root) {
  const std::string shared = mw::JoinPath(kVendorKey, "Shared");
  const std::string retired = mw::JoinPath(kVendorKey, "Retired");
  return mw::DeleteRegTree(root, kVendorKey) && mw::WriteRegDword(root, shared, "Version", 1) &&
         mw::WriteRegString(root, shared, "Obsolete", "No longer needed") &&
         mw::WriteRegString(root, shared, "Untouched", "No installer changes this") &&
         mw::WriteRegString(root, retired, "", "A default value") &&
         mw::WriteRegDword(root, retired + "\\Deep", "Count", 3) && mw::RegKey::Create(root, retired + "\\Empty");
}

}  // namespace

bool PrepareMachine() {
  return mw::RemoveTree(kProgramFolder) && mw::RemoveTree(kSharedFolder) &&
         mw::DeleteRegTree(HKEY_CLASSES_ROOT, ".sample") && std::ranges::all_of(kEarlierFiles, PutFile) &&
         PutKeys(HKEY_LOCAL_MACHINE) && PutKeys(HKEY_CURRENT_USER);
}

}  // namespace sample
