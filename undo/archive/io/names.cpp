// Code pages, slashes and the parts of a path.
#include "undo/archive/io/names.h"

#include <windows.h>

#include <algorithm>

#include "support/path.h"
#include "support/text.h"
#include "undo/archive/formats/utf8.h"

namespace archive {
namespace {

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

template <class Conversion>
std::string Converted(std::string_view text, Conversion convert) {
  std::string result(text);
  if (!std::ranges::all_of(text, IsAscii)) convert(text.data(), result.data(), text.size());
  return result;
}

size_t DriveLength(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':' && IsAscii(path[0]) && IsCharAlphaA(path[0])) return 2;
  if (!path.starts_with("//")) return 0;
  const size_t afterServer = path.find('/', 2);
  return afterServer == path.npos ? path.size() : std::min(path.find('/', afterServer + 1), path.size());
}

std::string AnsiCharacter(wchar_t character) {
  char bytes[2];
  BOOL lacksIt = FALSE;
  const int length = WideCharToMultiByte(CP_ACP, 0, &character, 1, bytes, sizeof bytes, nullptr, &lacksIt);
  // A best fit comes back as another character.
  wchar_t back = 0;
  const bool isExact = length > 0 && !lacksIt && MultiByteToWideChar(CP_ACP, 0, bytes, length, &back, 1) == 1;
  return isExact && back == character ? std::string(bytes, length) : std::string(1, kUnmappable);
}

}  // namespace

std::string FromUtf8(std::string_view utf8) {
  const std::u16string wide = Utf8ToUtf16(utf8);
  std::string ansi;
  for (size_t at = 0; at < wide.size(); ++at) {
    if (wide[at] < 0x80) {
      ansi += static_cast<char>(wide[at]);
    } else if (IsHighSurrogate(wide[at])) {
      ansi += kUnmappable;  // No ANSI code page has characters beyond the first plane.
      ++at;
    } else {
      ansi += AnsiCharacter(static_cast<wchar_t>(wide[at]));
    }
  }
  return ansi;
}

std::string ToUtf8(std::string_view ansi) {
  if (ansi.empty()) return {};
  std::u16string wide(ansi.size(), u'\0');
  const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()),
                                         reinterpret_cast<wchar_t*>(wide.data()), static_cast<int>(wide.size()));
  wide.resize(static_cast<size_t>(std::max(length, 0)));
  return Utf16ToUtf8(wide);
}

std::string ToOem(std::string_view ansi) { return Converted(ansi, CharToOemBuffA); }

std::string FromOem(std::string_view oem) { return Converted(oem, OemToCharBuffA); }

bool SurvivesOem(std::string_view ansi) { return FromOem(ToOem(ansi)) == ansi; }

std::string StorableUpperCase(std::string_view ansi) {
  std::string result;
  while (!ansi.empty()) {
    const std::string_view character = FirstCharacter(ansi);
    const std::string capital = character.size() == 1 ? mw::FoldCase(character) : std::string(character);
    result += SurvivesOem(capital) ? capital : character;
    ansi.remove_prefix(character.size());
  }
  return result;
}

std::string_view FirstCharacter(std::string_view text) {
  const bool isDouble = !text.empty() && !IsAscii(text.front()) && IsDBCSLeadByte(text.front());
  return text.substr(0, isDouble ? 2 : 1);
}

// The second byte of a double-byte character can look like a backslash, but never like a slash, a colon or a point.
std::string WithSlashes(std::string_view path) {
  std::string result(path);
  for (size_t at = 0; at < path.size(); at += FirstCharacter(path.substr(at)).size()) {
    if (path[at] == '\\') result[at] = '/';
  }
  return result;
}

std::string WithoutCurrentFolderParts(std::string_view path) {
  std::string result;
  bool dropped = false;
  for (size_t at = 0; at <= path.size();) {
    const size_t end = std::min(path.find('/', at), path.size());
    const std::string_view part = path.substr(at, end - at);
    if (part == ".") {
      dropped = true;
    } else {
      result.append(part);
      if (end < path.size()) result += '/';
    }
    at = end + 1;
  }
  return result.empty() && dropped ? "./" : result;
}

std::string WithBackslashes(std::string_view path) { return mw::ReplaceAll(path, "/", "\\"); }

std::string AsFolder(std::string_view path) {
  std::string folder = WithSlashes(path);
  if (!folder.empty() && !folder.ends_with('/') && !folder.ends_with(':')) folder += '/';
  return folder;
}

bool ArchiveHasExtension(std::string_view path) { return ArchiveBreakName(path).name.find('.') != std::string::npos; }

PathParts ArchiveBreakName(std::string_view path) {
  const std::string whole = WithSlashes(path);
  const size_t folderStart = DriveLength(whole);
  const size_t nameStart = std::max(whole.rfind('/') + 1, folderStart);
  return {whole.substr(0, folderStart), whole.substr(folderStart, nameStart - folderStart), whole.substr(nameStart)};
}

bool IsSafeEntryPath(std::string_view name, bool driveAllowed) {
  const PathParts parts = ArchiveBreakName(name);
  if (!parts.drive.empty() && (!driveAllowed || parts.drive.starts_with('/'))) return false;
  const std::string path = parts.folder + parts.name;
  const auto isForbidden = [](char c) { return c == '*' || c == '?' || static_cast<unsigned char>(c) < ' '; };
  // A single slash in front is harmless: the extraction drops it.
  return !path.starts_with("//") && std::ranges::none_of(path, isForbidden) && mw::StaysInside("./" + path);
}

}  // namespace archive
