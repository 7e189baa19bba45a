#include "diagnostics/mwtrsh32/item_identifier.h"

#include <cstring>

#include "support/text.h"

namespace mw::trash {
namespace {

constexpr size_t kLengthSize = 2;
constexpr size_t kShortestData = 36;
constexpr size_t kSizeOffset = 2;
constexpr size_t kNamesOffset = 12;
constexpr size_t kPathOffset = 4;  // in the part after the names
constexpr size_t kRootLength = 3;

template <typename Number>
Number NumberAt(std::string_view bytes, size_t offset) {
  Number number;
  std::memcpy(&number, bytes.data() + offset, sizeof number);
  return number;
}

// Takes a text and its NUL off the bytes.
std::optional<std::string_view> TakeText(std::string_view& bytes) {
  const size_t end = bytes.find('\0');
  if (end == std::string_view::npos) return std::nullopt;
  const auto text = bytes.substr(0, end);
  bytes.remove_prefix(end + 1);
  return text;
}

}  // namespace

std::optional<DeletedFile> ReadItemIdentifier(std::string_view identifier) {
  if (identifier.size() < kLengthSize + kShortestData) return std::nullopt;
  const auto data = identifier.substr(kLengthSize);

  auto rest = data.substr(kNamesOffset);
  if (!TakeText(rest) || !TakeText(rest)) return std::nullopt;  // the long and the short name
  if (rest.size() <= kPathOffset || NumberAt<uint16_t>(rest, 0) != rest.size()) return std::nullopt;
  rest.remove_prefix(kPathOffset);

  const auto path = TakeText(rest);
  if (!path || path->size() <= kRootLength || (*path)[1] != ':') return std::nullopt;
  const char drive = ToUpper(path->substr(0, 1)).front();
  const size_t last = path->rfind('\\');
  if (drive < 'A' || drive > 'Z' || last == std::string_view::npos) return std::nullopt;

  const size_t folderLength = last == path->find('\\') ? last + 1 : last;
  return DeletedFile{NumberAt<uint32_t>(data, kSizeOffset), drive,
                     drive + std::string(path->substr(1, folderLength - 1))};
}

}  // namespace mw::trash
