// The running system and the running module: versions, resources, late binding, locks, and the wall around an export.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace mw {

bool IsWindowsNT();

// The DLL or program into which the calling code is linked.
HMODULE ThisModule();

// A text of the module's string table; empty when there is none.
std::string LoadText(UINT id, HMODULE module = ThisModule());

// The bytes of a resource, valid while the module is loaded; empty when there is none.
std::string_view LoadBytes(const char* type, const char* name, HMODULE module = ThisModule());

// The system's text for an error code, without its line break.
std::string ErrorText(DWORD error = GetLastError());

// A value of any length from an INI file.
std::string ReadIniString(const std::string& file, const std::string& section, const std::string& key,
                          const std::string& fallback = "");

struct IniEntry {
  std::string key;
  std::string value;  // without a pair of enclosing quotes, as ReadIniString reads it
};

// Every "key=value" line of a section once and in file order, also where a key repeats, which ReadIniString cannot
// tell apart. Comments and lines without "=" are left out.
std::vector<IniEntry> ReadIniSection(const std::string& file, const std::string& section);

// Between the ANSI code page and UTF-16.
std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

// An export by name, or by MAKEINTRESOURCEA(ordinal); null when the module is null or lacks it.
template <typename Function>
Function* FindExport(HMODULE module, const char* name) {
  return module ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// A call that not all of our systems have, from a library that is already loaded.
template <typename Function>
Function* SystemCall(const char* library, const char* name) {
  return FindExport<Function>(GetModuleHandleA(library), name);
}

// Runs the body of an export or a callback, which no exception may leave; one gives `failure`.
template <typename Body>
std::invoke_result_t<Body> Guarded(std::type_identity_t<std::invoke_result_t<Body>> failure, Body body) noexcept {
  try {
    return body();
  } catch (...) {
    return failure;
  }
}

template <typename Body>
void Guarded(Body body) noexcept {
  try {
    body();
  } catch (...) {
    OutputDebugStringA("Mendwell: an operation was abandoned after an exception.\n");
  }
}

class CriticalSection {
 public:
  CriticalSection() { InitializeCriticalSection(&section_); }
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;
  ~CriticalSection() { DeleteCriticalSection(&section_); }

 private:
  friend class Lock;
  CRITICAL_SECTION section_;
};

class Lock {
 public:
  explicit Lock(CriticalSection& section) : section_(section.section_) { EnterCriticalSection(&section_); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  ~Lock() { LeaveCriticalSection(&section_); }

 private:
  CRITICAL_SECTION& section_;
};

}  // namespace mw
