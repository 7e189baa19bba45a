// Tells a DLL from a VxD, and loads each in its own way.
#include "support/driver.h"

#include "support/file.h"
#include "support/path.h"
#include "support/system.h"

namespace mw {
namespace {

// The two letters that begin the header behind the DOS stub; 0 when there is none.
WORD ImageSignature(const std::string& path) {
  const File file = File::OpenForReading(path);
  IMAGE_DOS_HEADER stub;
  WORD signature = 0;
  const bool read = file && file.ReadExactly(&stub, sizeof stub) && stub.e_magic == IMAGE_DOS_SIGNATURE &&
                    file.Seek(stub.e_lfanew) && file.ReadExactly(&signature, sizeof signature);
  return read ? signature : 0;
}

// The version number does not tell: Wine can claim to be Windows 98. Only on the real one does KERNEL32 lie in the
// upper half of the address space.
bool CanLoadVxds() {
  constexpr uintptr_t kSharedArena = 0x80000000;
  return reinterpret_cast<uintptr_t>(GetModuleHandleA("KERNEL32.DLL")) >= kSharedArena;
}

std::string Locate(const std::string& file) {
  char path[MAX_PATH];
  const DWORD length = SearchPathA(nullptr, file.c_str(), nullptr, MAX_PATH, path, nullptr);
  return length > 0 && length < MAX_PATH && IsFile(path) ? path : "";
}

}  // namespace

Driver::Driver(Handle device, Module library, ControlFunction* control)
    : device_(std::move(device)), library_(std::move(library)), control_(control) {}

std::optional<Driver> Driver::Load(const std::string& file) {
  const std::string path = Locate(file);
  const WORD signature = ImageSignature(path);
  if (signature == LOWORD(IMAGE_NT_SIGNATURE)) return LoadAsLibrary(path);
  if (signature == IMAGE_VXD_SIGNATURE && CanLoadVxds()) return Open(ShortPath(path), 0, 0, FILE_FLAG_DELETE_ON_CLOSE);
  SetLastError(path.empty() ? ERROR_FILE_NOT_FOUND : ERROR_NOT_SUPPORTED);
  return std::nullopt;
}

std::optional<Driver> Driver::OpenDevice(const std::string& name, DWORD access) {
  return Open(name, access, IsWindowsNT() ? OPEN_EXISTING : 0, 0);
}

std::optional<Driver> Driver::LoadAsLibrary(const std::string& path) {
  Module library(LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
  auto* const control = FindExport<ControlFunction>(library.Get(), "DeviceIoControl");
  if (!control) return std::nullopt;
  return Driver(Handle(), std::move(library), control);
}

std::optional<Driver> Driver::Open(const std::string& name, DWORD access, DWORD creation, DWORD flags) {
  Handle device(CreateFileA((R"(\\.\)" + name).c_str(), access, 0, nullptr, creation, flags, nullptr));
  if (!device) return std::nullopt;
  return Driver(std::move(device), Module(), DeviceIoControl);
}

bool Driver::Control(DWORD code, void* input, DWORD inputSize, void* output, DWORD outputSize) const {
  DWORD returned = 0;
  return control_(device_.Get(), code, input, inputSize, output, outputSize, &returned, nullptr);
}

}  // namespace mw
