// The exports.
#include "common/mwutilex/mwutilex.h"
#include "common/mwutilex/sample_checksum.h"
#include "support/text.h"

DWORD WINAPI mwAlphaToDword(const char* text) {
  DWORD value = 0;
  for (const char c : mw::TrimLeft(mw::TextOf(text), " \t\r\n\v\f")) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

void WINAPI mwDwordToAlpha(DWORD value, char* buffer) {
  if (buffer) wsprintfA(buffer, "%lu", value);
}

DWORD WINAPI mwGetCRC(const char* path) { return mwGetCRCEx(path, nullptr, nullptr, nullptr); }

DWORD WINAPI mwGetCRCEx(const char* path, DWORD* size, WORD* dosDate, WORD* dosTime) {
  const mw::File file(path ? CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)
                           : nullptr);
  FILETIME created;
  WORD date = 0, time = 0;
  if (file && GetFileTime(file.Get(), &created, nullptr, nullptr)) FileTimeToDosDateTime(&created, &date, &time);

  if (size) *size = file ? static_cast<DWORD>(file.Size().value_or(0)) : 0;
  if (dosDate) *dosDate = date;
  if (dosTime) *dosTime = time;
  return file ? mw::SampleChecksum(file) : 0;
}

BOOL WINAPI mwFileExists(const char* path) {
  WIN32_FIND_DATAA found;
  return path && mw::SearchHandle(FindFirstFileA(path, &found));
}
