#include "standins/dunzip32/zip_filter.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "support/text.h"

namespace zipfilter {
namespace {

constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr size_t kCentralSize = 46;
constexpr size_t kEndSize = 22;
constexpr size_t kLongestComment = 0xFFFF;
constexpr uint32_t kZip64Marker = 0xFFFFFFFF;

uint32_t Read(std::string_view bytes, size_t offset, size_t width) {
  uint32_t value = 0;
  for (size_t i = width; i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
  return value;
}

void Write(std::string& bytes, size_t offset, uint32_t value, size_t width) {
  for (size_t i = 0; i < width; ++i, value >>= 8) bytes[offset + i] = static_cast<char>(value & 0xFF);
}

struct Entry {
  std::string_view name;
  std::string central;  // the central record, name, extra field and comment
  uint32_t offset;      // of the local header
};

// Wildcards: '*' for any run of characters, '?' for one. A star that fails to match moves on by one character, so a
// name of any length costs no deep recursion.
bool Matches(std::string_view text, std::string_view pattern) {
  size_t inText = 0, inPattern = 0, star = std::string_view::npos, afterStar = 0;
  while (inText < text.size()) {
    if (inPattern < pattern.size() && pattern[inPattern] == '*') {
      star = inPattern++;
      afterStar = inText;
    } else if (inPattern < pattern.size() && (pattern[inPattern] == '?' || pattern[inPattern] == text[inText])) {
      ++inText;
      ++inPattern;
    } else if (star != std::string_view::npos) {
      inPattern = star + 1;
      inText = ++afterStar;
    } else {
      return false;
    }
  }
  while (inPattern < pattern.size() && pattern[inPattern] == '*') ++inPattern;
  return inPattern == pattern.size();
}

std::vector<std::string> SplitMembers(std::string_view members) {
  std::vector<std::string> patterns;
  std::string pattern;
  bool quoted = false;
  for (const char c : std::string(members) + ' ') {
    if (c == '"') {
      quoted = !quoted;
    } else if (quoted || static_cast<unsigned char>(c) > ' ') {
      pattern += c;
    } else if (!pattern.empty()) {
      patterns.push_back(std::exchange(pattern, {}));
    }
  }
  return patterns;
}

}  // namespace

bool CannotBeFile(std::string_view name, std::string_view destination, bool keepFolders) {
  if (name.starts_with('/') && !name.starts_with("//")) name.remove_prefix(1);
  if (name.ends_with('/')) name.remove_suffix(1);  // a folder
  if (name.empty()) return true;
  const std::string path = mw::ReplaceAll(name, "\\", "/");
  const std::vector<std::string_view> parts = mw::Split(path, '/');
  const auto isBad = [](std::string_view part) {
    return part.empty() || part == "." || part == ".." || std::ranges::any_of(part, [](char c) {
             return static_cast<unsigned char>(c) < ' ' || std::strchr("<>:\"|?*", c);
           });
  };
  const size_t used = destination.size() + (keepFolders ? name.size() : parts.back().size());
  return std::ranges::any_of(parts, isBad) || used >= MAX_PATH;
}

bool Selects(std::string_view members, std::string_view name) {
  const std::string folded = mw::ToUpper(mw::ReplaceAll(name, "\\", "/"));
  const size_t slash = folded.rfind('/');
  const std::string_view folder = slash == std::string::npos ? "" : std::string_view(folded).substr(0, slash + 1);
  const std::string_view file = std::string_view(folded).substr(folder.size());
  return std::ranges::any_of(SplitMembers(members), [&](const std::string& member) {
    std::string pattern = mw::ToUpper(mw::ReplaceAll(member, "\\", "/"));
    const size_t end = pattern.rfind('/');
    const std::string_view wantedFolder = end == std::string::npos ? "" : std::string_view(pattern).substr(0, end + 1);
    std::string_view wantedName = std::string_view(pattern).substr(wantedFolder.size());
    if (wantedName.empty() || wantedName == "*.*") wantedName = "*";
    return folder.starts_with(wantedFolder) && Matches(file, wantedName);
  });
}

std::optional<Filtered> DropEntries(std::string_view archive, std::string_view destination, bool keepFolders) {
  if (archive.size() < kEndSize) return std::nullopt;
  size_t end = archive.size() - kEndSize;
  const size_t lowest = archive.size() > kEndSize + kLongestComment ? end - kLongestComment : 0;
  while (Read(archive, end, 4) != kEndSignature) {
    if (end-- == lowest) return std::nullopt;
  }
  const uint32_t count = Read(archive, end + 10, 2), directory = Read(archive, end + 16, 4);
  if (Read(archive, end + 4, 4) != 0 || Read(archive, end + 8, 2) != count || directory == kZip64Marker) {
    return std::nullopt;  // spanned, or too big to hold its numbers here
  }

  std::vector<Entry> entries;
  for (size_t at = directory; entries.size() < count;) {
    if (at + kCentralSize > end || Read(archive, at, 4) != kCentralSignature) return std::nullopt;
    const size_t nameSize = Read(archive, at + 28, 2);
    const size_t size = kCentralSize + nameSize + Read(archive, at + 30, 2) + Read(archive, at + 32, 2);
    const uint32_t offset = Read(archive, at + 42, 4);
    if (at + size > end || offset >= directory) return std::nullopt;
    entries.push_back({archive.substr(at + kCentralSize, nameSize), std::string(archive.substr(at, size)), offset});
    at += size;
  }

  Filtered filtered;
  std::vector<uint32_t> starts{directory};
  for (const Entry& entry : entries) starts.push_back(entry.offset);
  std::ranges::sort(starts);
  std::string central;
  uint32_t kept = 0;
  for (Entry& entry : entries) {
    if (CannotBeFile(entry.name, destination, keepFolders)) {
      filtered.names.emplace_back(entry.name);
      continue;
    }
    // An entry's local header, data and data descriptor reach up to whatever comes next.
    const uint32_t next = *std::ranges::upper_bound(starts, entry.offset);
    Write(entry.central, 42, static_cast<uint32_t>(filtered.archive.size()), 4);
    filtered.archive += archive.substr(entry.offset, next - entry.offset);
    central += entry.central;
    ++kept;
  }
  if (filtered.names.empty()) return std::nullopt;

  std::string endRecord(archive.substr(end));
  Write(endRecord, 8, kept, 2);
  Write(endRecord, 10, kept, 2);
  Write(endRecord, 12, static_cast<uint32_t>(central.size()), 4);
  Write(endRecord, 16, static_cast<uint32_t>(filtered.archive.size()), 4);
  filtered.archive += central + endRecord;
  return filtered;
}

}  // namespace zipfilter
