#include "support/system.h"

#include "support/text.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;  // the linker's name for the start of this module

namespace mw {

bool IsWindowsNT() {
  constexpr DWORD kWindows9xBit = 0x80000000;
  return !(GetVersion() & kWindows9xBit);
}

HMODULE ThisModule() { return reinterpret_cast<HMODULE>(&__ImageBase); }

std::string LoadText(UINT id, HMODULE module) {
  constexpr int kLongestText = 4097;
  char text[kLongestText + 1];
  return std::string(text, LoadStringA(module, id, text, sizeof text));
}

std::string_view LoadBytes(const char* type, const char* name, HMODULE module) {
  const HRSRC resource = FindResourceA(module, name, type);
  const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
  if (!loaded) return {};
  return {static_cast<const char*>(LockResource(loaded)), SizeofResource(module, resource)};
}

std::string ErrorText(DWORD error) {
  char text[512];
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                      text, sizeof text, nullptr);
  return length ? std::string(TrimRight({text, length})) : Format("Error %lu.", error);
}

std::string ReadIniString(const std::string& file, const std::string& section, const std::string& key,
                          const std::string& fallback) {
  for (size_t room = 256;; room *= 2) {
    std::string value(room, '\0');
    const DWORD length =
        GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(), value.data(), room, file.c_str());
    if (length < room - 2) return value.substr(0, length);
  }
}

std::vector<IniEntry> ReadIniSection(const std::string& file, const std::string& section) {
  std::string lines;
  for (size_t room = 4096;; room *= 2) {
    lines.assign(room, '\0');
    const DWORD length = GetPrivateProfileSectionA(section.c_str(), lines.data(), room, file.c_str());
    if (length < room - 2) {
      lines.resize(length);
      break;
    }
  }
  std::vector<IniEntry> entries;
  for (const std::string_view line : Split(lines, '\0')) {
    const size_t equals = line.find('=');
    if (equals == line.npos || Trim(line).starts_with(';')) continue;
    std::string_view value = Trim(line.substr(equals + 1));
    if (value.size() > 1 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    entries.push_back({std::string(Trim(line.substr(0, equals))), std::string(value)});
  }
  return entries;
}

std::wstring Widen(std::string_view text) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), text.size(), wide.data(), wide.size()));
  return wide;
}

std::string Narrow(std::wstring_view text) {
  std::string narrow(2 * text.size(), '\0');
  narrow.resize(
      WideCharToMultiByte(CP_ACP, 0, text.data(), text.size(), narrow.data(), narrow.size(), nullptr, nullptr));
  return narrow;
}

}  // namespace mw
