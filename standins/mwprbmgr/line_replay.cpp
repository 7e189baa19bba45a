// Line operations on a text file, forwards and backwards.
#include "standins/mwprbmgr/line_replay.h"

#include <algorithm>
#include <string>

namespace {

constexpr char kLineEnd[] = "\r\n";

class TextLines {
 public:
  explicit TextLines(const std::string& all) {
    for (size_t start = 0; start < all.size();) {
      const size_t end = std::min(all.find_first_of(kLineEnd, start), all.size());
      const size_t endLength = all.compare(end, 2, kLineEnd) == 0 ? 2 : 1;
      lines_.push_back({all.substr(start, end - start), all.substr(end, endLength)});
      start = end + endLength;
    }
  }

  std::string Bytes() const {
    std::string all;
    for (const Line& line : lines_) all += line.text + line.end;
    return all;
  }

  // The line editor drops empty lines and rewrites line ends without logging that.
  std::vector<std::string> Wording() const {
    std::vector<std::string> texts;
    for (const Line& line : lines_) {
      if (!line.text.empty()) texts.push_back(line.text);
    }
    return texts;
  }

  // An empty `neighbour` stands for a file that had no other line.
  bool Insert(const std::string& text, const std::string& neighbour, bool before) {
    if (CountOf(text) > 0) return false;
    if (neighbour.empty()) {
      lines_.insert(lines_.begin(), {text, kLineEnd});
      return true;
    }
    const auto place = OnlyLine(neighbour);
    if (place == lines_.end()) return false;
    if (place->end.empty() && !before) place->end = kLineEnd;
    const Line line = {text, place->end.empty() ? kLineEnd : place->end};
    lines_.insert(before ? place : place + 1, line);
    return true;
  }

  bool Remove(const std::string& text) {
    const auto line = OnlyLine(text);
    if (line == lines_.end()) return false;
    lines_.erase(line);
    return true;
  }

  bool Replace(const std::string& oldText, const std::string& newText) {
    const auto line = OnlyLine(oldText);
    if (line == lines_.end()) return false;
    line->text = newText;
    return true;
  }

 private:
  struct Line {
    std::string text;
    std::string end;
  };

  ptrdiff_t CountOf(const std::string& text) const { return std::ranges::count(lines_, text, &Line::text); }

  std::vector<Line>::iterator OnlyLine(const std::string& text) {
    return CountOf(text) == 1 ? std::ranges::find(lines_, text, &Line::text) : lines_.end();
  }

  std::vector<Line> lines_;
};

bool Apply(const FixRecord& record, Direction direction, TextLines& lines) {
  if (record.texts.size() < 2) return false;
  const std::string& line = record.texts[0];
  const std::string& other = record.texts[1];
  const bool redo = direction == Direction::Redo;
  switch (record.code) {
    case kOpLineInsertedBefore:
    case kOpLineInsertedAfter:
      return redo ? lines.Insert(line, other, record.code == kOpLineInsertedBefore) : lines.Remove(line);
    case kOpLineRemovedBefore:
    case kOpLineRemovedAfter:
      return redo ? lines.Remove(line) : lines.Insert(line, other, record.code == kOpLineRemovedBefore);
    case kOpLineReplaced:
      return redo ? lines.Replace(line, other) : lines.Replace(other, line);
    default:
      return false;
  }
}

bool ApplyAll(std::vector<FixRecord> records, const std::string& path, Direction direction, TextLines& lines) {
  if (direction == Direction::Undo) std::ranges::reverse(records);
  return std::ranges::all_of(
      records, [&](const FixRecord& record) { return record.path != path || Apply(record, direction, lines); });
}

}  // namespace

std::optional<std::string> ReplayLineOperations(const std::vector<FixRecord>& records, const FileChange& change,
                                                const std::string& present, Direction direction) {
  // Some edits, such as moving a line, are not logged. Following the rest would be half an undo.
  TextLines rehearsal(change.before.bytes);
  if (!ApplyAll(records, change.path, Direction::Redo, rehearsal)) return std::nullopt;
  if (rehearsal.Wording() != TextLines(change.after.bytes).Wording()) return std::nullopt;

  TextLines lines(present);
  if (!ApplyAll(records, change.path, direction, lines)) return std::nullopt;
  return lines.Bytes();
}
