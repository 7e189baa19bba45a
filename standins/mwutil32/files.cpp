// Text files, text search and the text log of fixes.
#include <cstdarg>

#include "interfaces/mwutil32.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

char* WINAPI ReadWholeTextFile(const char* path) {
  return mw::Guarded(nullptr, [&] {
    const auto text = path ? mw::ReadWholeFile(path) : std::nullopt;
    // A caller would take a NUL for the end, and lose the rest when it writes the text back.
    return text && text->find('\0') == std::string::npos ? mw::DuplicateText(*text) : nullptr;
  });
}

void WINAPI FreeWholeTextFile(char* text) { std::free(text); }

BOOL WINAPI PathExists(const char* path) {
  return mw::Guarded(false, [&] { return path && mw::PathExists(path); });
}

uint64_t WINAPI GetDriveFreeSpace(const char* root) {
  return mw::Guarded(0, [&]() -> uint64_t {
    const auto space = root ? mw::DiskSpaceOf(root) : std::nullopt;
    return space ? space->free : 0;
  });
}

const char* WINAPI FindTextIgnoringCase(const char* text, const char* wanted) {
  const size_t position = text && wanted ? mw::FindNoCase(text, wanted) : std::string_view::npos;
  return position == std::string_view::npos ? nullptr : text + position;
}

BOOL WINAPI WriteFixLogLine(const char* line) {
  return mw::Guarded(false, [&] {
    if (!line) return false;
    const std::string path = mw::JoinPath(mw::WindowsFolder(), kFixLogFileName);
    const mw::File log = mw::File::Open(path, GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS);
    return log && log.Seek(0, FILE_END) && log.Write(std::string(line) + "\r\n");
  });
}

BOOL WINAPIV WriteFixLogTexts(DWORD, DWORD, DWORD, DWORD, int count, ...) {
  va_list texts;
  va_start(texts, count);
  bool written = true;
  for (int i = 0; i < count && written; ++i) written = WriteFixLogLine(va_arg(texts, const char*));
  va_end(texts);
  return written;
}
