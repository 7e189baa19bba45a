// Taking paths and command lines apart.
#include "undo/engine/util/path_text.h"

#include <windows.h>

#include <algorithm>

namespace undo {
namespace {

constexpr size_t kNone = std::string_view::npos;

bool IsBlankOrControl(char character) { return static_cast<unsigned char>(character) <= ' '; }

}  // namespace

size_t CharacterLength(std::string_view text, size_t position) {
  constexpr BYTE kFirstNonAscii = 0x80;
  const BYTE byte = text[position];
  return byte >= kFirstNonAscii && position + 1 < text.size() && IsDBCSLeadByte(byte) ? 2 : 1;
}

size_t FindFirstOf(std::string_view text, std::string_view characters) {
  for (size_t position = 0; position < text.size(); position += CharacterLength(text, position)) {
    if (characters.find(text[position]) != kNone) return position;
  }
  return kNone;
}

size_t FindLastOf(std::string_view text, std::string_view characters) {
  size_t last = kNone;
  for (size_t position = 0; position < text.size(); position += CharacterLength(text, position)) {
    if (characters.find(text[position]) != kNone) last = position;
  }
  return last;
}

std::string_view WithoutFinalBackslash(std::string_view path) {
  if (!path.empty() && FindLastOf(path, "\\") == path.size() - 1) path.remove_suffix(1);
  return path;
}

std::string WithFinalBackslash(std::string_view path) {
  return path.empty() ? "" : std::string(WithoutFinalBackslash(path)) + '\\';
}

std::string_view FolderPart(std::string_view path) { return path.substr(0, FindLastOf(path, "\\") + 1); }

PathParts SplitPath(std::string_view path) {
  PathParts parts;
  if (path.size() >= 2 && path[1] == ':') {
    parts.drive = path.substr(0, 2);
    path.remove_prefix(std::min(std::string_view("C:\\").size(), path.size()));
  }
  parts.folder = path.substr(0, FindLastOf(path, "\\/") + 1);
  path.remove_prefix(parts.folder.size());
  parts.name = path.substr(0, FindLastOf(path, "."));
  parts.extension = path.substr(parts.name.size());
  return parts;
}

CommandParts SplitCommand(std::string_view line) {
  const bool isQuoted = line.starts_with('"');
  const auto begin = line.begin() + (isQuoted ? 1 : 0);
  const auto end = isQuoted ? std::find(begin, line.end(), '"') : std::find_if(begin, line.end(), IsBlankOrControl);
  const auto rest = end == line.end() ? end : end + 1;
  return {{begin, end}, {std::find_if_not(rest, line.end(), IsBlankOrControl), line.end()}};
}

}  // namespace undo
