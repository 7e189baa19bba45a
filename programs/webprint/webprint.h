// The automation server WebPrint.Application, for its clients and for the setup. Each object has a process of its own.
#pragma once

#include <windows.h>

#include <ole2.h>

#include <string>
#include <vector>

#include "support/command_line.h"

namespace webprint {

inline constexpr char kProgramId[] = "WebPrint.Application";
inline constexpr char kClassText[] = "{90A0DB03-46DE-11D1-AC8B-0000B435F7ED}";
inline constexpr CLSID kClass = {0x90A0DB03, 0x46DE, 0x11D1, {0xAC, 0x8B, 0x00, 0x00, 0xB4, 0x35, 0xF7, 0xED}};
inline constexpr IID kInterface = {0x90A0DB05, 0x46DE, 0x11D1, {0xAC, 0x8B, 0x00, 0x00, 0xB4, 0x35, 0xF7, 0xED}};

// Both members return at once, with a 32-bit 0.
inline constexpr DISPID kShutdown = 1;   // (): ends the server, after a print that is still to come
inline constexpr DISPID kPrintFile = 2;  // (path or URL, prompt): prints two seconds after the page has loaded

// The unnamed value of a key below HKEY_CLASSES_ROOT.
struct ClassEntry {
  std::string key;
  std::string text;
};

inline std::vector<ClassEntry> ClassEntries(const std::string& serverPath) {
  const std::string programKey = kProgramId;
  const std::string classKey = std::string("CLSID\\") + kClassText;
  return {
      {programKey, kProgramId},
      {programKey + "\\CLSID", kClassText},
      {classKey, kProgramId},
      {classKey + "\\ProgID", kProgramId},
      {classKey + "\\LocalServer32", mw::QuoteIfNeeded(serverPath)},
  };
}

}  // namespace webprint
