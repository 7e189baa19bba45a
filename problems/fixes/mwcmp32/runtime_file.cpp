// Opening, comparing and dating files of the C runtime.
#include "problems/fixes/mwcmp32/runtime_file.h"

#include <fcntl.h>
#include <io.h>

#include <optional>
#include <tuple>
#include <utility>

#include "support/handle.h"

namespace mwcmp {
namespace {

HANDLE SystemHandle(int handle) { return reinterpret_cast<HANDLE>(_get_osfhandle(handle)); }

// Some networks give every file the same index, so the size and the time have a say too.
auto IdentityOf(int handle) {
  BY_HANDLE_FILE_INFORMATION facts = {};
  const bool known = GetFileInformationByHandle(SystemHandle(handle), &facts);
  const std::tuple identity(facts.dwVolumeSerialNumber, facts.nFileIndexHigh, facts.nFileIndexLow, facts.nFileSizeLow,
                            facts.ftLastWriteTime.dwLowDateTime);
  return known ? std::optional(identity) : std::nullopt;
}

}  // namespace

RuntimeFile RuntimeFile::OpenForReading(const char* path) { return RuntimeFile(_open(path, _O_RDONLY | _O_BINARY)); }

RuntimeFile RuntimeFile::OpenExistingForWriting(const char* path) {
  return RuntimeFile(_open(path, _O_WRONLY | _O_BINARY));
}

RuntimeFile RuntimeFile::OverHandle(HANDLE handle) {
  HANDLE copy = nullptr;
  const HANDLE process = GetCurrentProcess();
  if (!DuplicateHandle(process, handle, process, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) return RuntimeFile(-1);
  mw::Handle owned(copy);
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(copy), _O_BINARY);
  if (descriptor >= 0) owned.Release();  // the descriptor closes it now
  return RuntimeFile(descriptor);
}

bool RuntimeFile::Close() { return handle_ >= 0 && _close(std::exchange(handle_, -1)) == 0; }

bool IsOpenHandle(const int* handle) { return handle && *handle >= 0 && SystemHandle(*handle) != INVALID_HANDLE_VALUE; }

bool AreOneFile(int first, int second) {
  const auto identity = IdentityOf(first);
  return identity && identity == IdentityOf(second);
}

bool SetDosTime(int handle, WORD dosDate, WORD dosTime) {
  FILETIME time = {};
  return !DosDateTimeToFileTime(dosDate, dosTime, &time) || SetFileTime(SystemHandle(handle), &time, &time, &time);
}

}  // namespace mwcmp
