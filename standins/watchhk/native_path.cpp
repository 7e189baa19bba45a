// Finds the drive or the server behind a kernel name.
#include "standins/watchhk/native_path.h"

#include <vector>

#include "standins/capture/wide_files.h"
#include "standins/hooking/native_api.h"

namespace capture {
namespace {

constexpr size_t kMaxNameBytes = 0x10000;

// Removes `prefix`, which is in upper case, if the text begins with it.
bool TakePrefix(std::wstring_view& text, std::wstring_view prefix) {
  const bool present = Folded(text.substr(0, prefix.size())) == prefix;
  text.remove_prefix(present ? prefix.size() : 0);
  return present;
}

std::wstring KernelName(HANDLE file) {
  // Asking a pipe for its name can block.
  if (GetFileType(file) != FILE_TYPE_DISK) return {};
  for (const size_t nameBytes : {MAX_PATH * sizeof(wchar_t), kMaxNameBytes}) {
    std::vector<BYTE> buffer(sizeof(OBJECT_NAME_INFORMATION) + nameBytes);
    if (NT_SUCCESS(hooking::Native().queryObject(file, ObjectNameInformation, buffer.data(), buffer.size(), nullptr))) {
      const UNICODE_STRING& name = reinterpret_cast<const OBJECT_NAME_INFORMATION*>(buffer.data())->Name;
      return std::wstring(std::wstring_view(name.Buffer, name.Length / sizeof(wchar_t)));
    }
  }
  return {};
}

// "server\share\..."
std::wstring NetworkPath(std::wstring_view name) {
  std::wstring_view share = name.substr(name.find(L'\\') + 1);
  const bool isChannel = TakePrefix(share, L"PIPE\\") || TakePrefix(share, L"MAILSLOT\\");
  return isChannel ? std::wstring() : std::wstring(LR"(\\)").append(name);
}

// "\Device\Harddisk0\Partition1\...", as Windows NT names open files.
std::wstring DevicePath(std::wstring_view name) {
  for (std::wstring drive = L"A:"; drive[0] <= L'Z'; ++drive[0]) {
    wchar_t device[MAX_PATH];
    if (hooking::Native().queryDosDevice(drive.c_str(), device, MAX_PATH) != 0 &&
        TakePrefix(name, Folded(device) + L'\\')) {
      return (drive + L'\\').append(name);
    }
  }
  return {};
}

std::wstring PathOfKernelName(std::wstring_view name) {
  if (!TakePrefix(name, LR"(\??\)") && !TakePrefix(name, LR"(\DOSDEVICES\)")) {
    return name.empty() ? std::wstring() : DevicePath(name);
  }
  if (TakePrefix(name, L"UNC\\")) return NetworkPath(name);
  const bool isOnDrive = !name.empty() && name.substr(1).starts_with(L":\\");
  return isOnDrive ? Folded(name.substr(0, 1)).append(name.substr(1)) : std::wstring();
}

}  // namespace

std::wstring PathOfName(HANDLE root, std::wstring_view name) {
  std::wstring path = root == nullptr ? PathOfKernelName(name) : PathOfKernelName(KernelName(root));
  if (root != nullptr && !path.empty()) path.append(path.ends_with(L'\\') ? L"" : L"\\").append(name);
  path.erase(path.find_last_not_of(L'\\') + 1);
  return path.find(L'\\') == path.npos ? std::wstring() : WithLongNames(path);
}

std::wstring PathOfHandle(HANDLE file) { return file == nullptr ? std::wstring() : PathOfName(file, L""); }

}  // namespace capture
