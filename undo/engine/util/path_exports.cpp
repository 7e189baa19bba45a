// The DLUTIL_ functions for paths and texts. They need nothing else of the engine, so programs can link them directly.
#include <algorithm>

#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"
#include "undo/engine/util/dlutil.h"
#include "undo/engine/util/path_text.h"

namespace {

constexpr char kSharedComponentsKey[] = R"(Software\Varnel Systems\Kestrelle Shared Components\Revoco)";
constexpr size_t kDriveSize = 3;
constexpr size_t kPartSize = 256;

size_t SizeOf(int size) { return std::max(size, 0); }

int CountCharacters(std::string_view text) {
  int count = 0;
  for (size_t position = 0; position < text.size(); position += undo::CharacterLength(text, position)) ++count;
  return count;
}

// Ends the text at its quotes, except those behind a backslash, and returns the number of characters.
int CutAtQuotes(char* buffer) {
  const std::string_view text = buffer;
  bool isEscaped = false;
  for (size_t position = 0; position < text.size(); position += undo::CharacterLength(text, position)) {
    if (!isEscaped && text[position] == '"') buffer[position] = '\0';
    isEscaped = !isEscaped && text[position] == '\\';
  }
  return CountCharacters(text);
}

std::string SharedFolder() {
  return mw::ReadRegString(HKEY_LOCAL_MACHINE, kSharedComponentsKey, "Location").value_or("");
}

}  // namespace

void WINAPI DLUTIL_SplitPath(const char* path, char* drive, char* folder, char* name, char* extension) {
  const undo::PathParts parts = undo::SplitPath(mw::TextOf(path));
  mw::CopyText(drive, kDriveSize, parts.drive);
  mw::CopyText(folder, kPartSize, parts.folder);
  mw::CopyText(name, kPartSize, parts.name);
  mw::CopyText(extension, kPartSize, parts.extension);
}

void WINAPI DLUTIL_TrailingBackSlash(char* path, BOOL add) {
  if (mw::TextOf(path).empty()) return;
  size_t length = undo::WithoutFinalBackslash(path).size();
  if (add && length + 1 < MAX_PATH) path[length++] = '\\';
  path[length] = '\0';
}

BOOL WINAPI DLUTIL_RemoveFileFromPath(char* path) {
  const size_t length = undo::FolderPart(mw::TextOf(path)).size();
  if (length > 0) path[length] = '\0';
  return length > 0;
}

BOOL WINAPI DLUTIL_GetSharedFolder(char* path, DWORD size) {
  return mw::Guarded(false, [&] {
    const std::string folder = SharedFolder();
    return mw::CopyText(path, size, folder) && !folder.empty();
  });
}

BOOL WINAPI DLUTIL_GetSharedFile(const char* name, char* path, DWORD size) {
  return mw::Guarded(false, [&] {
    const std::string folder = undo::WithFinalBackslash(SharedFolder());
    return mw::CopyText(path, size, folder.empty() ? "" : folder + std::string(mw::TextOf(name))) && !folder.empty();
  });
}

int WINAPI DLUTIL_SplitCmdLine(const char* line, char* program, int programSize, char* arguments, int argumentsSize) {
  mw::Guarded([&] {
    const undo::CommandParts parts = undo::SplitCommand(mw::TextOf(line));
    mw::CopyText(program, SizeOf(programSize), parts.program);
    mw::CopyText(arguments, SizeOf(argumentsSize), parts.arguments);
  });
  return 0;
}

int WINAPI DLUTIL_GetStringBetweenQuotes(const char* text, char* out, int size) {
  if (out == nullptr || size <= 0) return 0;
  // A copy, because the output may be the text itself.
  char copy[MAX_PATH + 1];
  mw::CopyText(copy, mw::TextOf(text));
  const std::string_view word = std::string_view(copy).substr(0, undo::FindFirstOf(copy, "\" "));
  if (copy[word.size()] != '"') {
    mw::CopyText(out, size, word);
    return CountCharacters(word);
  }
  mw::CopyText(out, size, copy + word.size() + 1);
  return CountCharacters(word) + 1 + CutAtQuotes(out);
}

DWORD WINAPI DLUTIL_StrToDWORD(const char* text) {
  if (mw::TextOf(text).empty()) return MAXDWORD;
  DWORD value = 0;
  for (const char digit : mw::TextOf(text)) value = value * 10 + (digit - '0');
  return value;
}

BOOL WINAPI DLUTIL_RemoveSubStr(const char* text, const char* part, char* out, int size) {
  const std::string_view whole = mw::TextOf(text);
  const std::string_view removed = mw::TextOf(part);
  for (size_t position = 0; position < whole.size(); position += undo::CharacterLength(whole, position)) {
    if (!whole.substr(position).starts_with(removed)) continue;
    if (whole.size() - removed.size() >= SizeOf(size)) return FALSE;
    return mw::Guarded(false,
                       [&] { return mw::CopyText(out, size, std::string(whole).erase(position, removed.size())); });
  }
  return FALSE;
}
