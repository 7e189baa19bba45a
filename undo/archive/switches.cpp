// Parses switch strings.
#include "undo/archive/switches.h"

#include <algorithm>
#include <array>

#include "undo/archive/formats/zip_records.h"
#include "undo/archive/result_code.h"

namespace archive {
namespace {

constexpr size_t kMaxSwitchText = 127;

void Require(bool condition, int16_t failure) {
  if (!condition) throw Error{failure};
}

// Steps through a switch string. Letters come out in upper case, and the end as a zero.
class SwitchReader {
 public:
  explicit SwitchReader(std::string_view text) : rest_(text) { Require(text.size() <= kMaxSwitchText, kTextTooLong); }

  // Moves behind the "-" of the next switch; false at the end.
  bool NextSwitch() {
    while (!rest_.empty() && AtBlank()) rest_.remove_prefix(1);
    if (rest_.empty()) return false;
    Require(TakeIf('-') || TakeIf('/'), kBadSwitch);
    return true;
  }

  char Peek() const {
    const char c = rest_.empty() ? '\0' : rest_.front();
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }

  char Take() {
    const char c = Peek();
    if (!rest_.empty()) rest_.remove_prefix(1);
    return c;
  }

  bool TakeIf(char expected) {
    if (Peek() != expected) return false;
    Take();
    return true;
  }

  bool AtBlank() const { return static_cast<unsigned char>(Peek()) <= ' '; }

  std::string TakeWord() {
    std::string word;
    while (!AtBlank()) word += Take();
    return word;
  }

  std::string TakeDigits() {
    std::string digits;
    while (Peek() >= '0' && Peek() <= '9') digits += Take();
    return digits;
  }

  // The text between the next character and its next occurrence.
  std::string TakeDelimited() {
    const size_t end = rest_.empty() ? std::string_view::npos : rest_.find(rest_.front(), 1);
    Require(end != std::string_view::npos && end > 1, kBadSwitch);
    std::string text(rest_.substr(1, end - 1));
    rest_.remove_prefix(end + 1);
    return text;
  }

 private:
  std::string_view rest_;
};

void ReadPassword(SwitchReader& reader, std::string& password) {
  Require(password.empty(), kSwitchConflict);
  password = reader.TakeDelimited();
}

uint32_t ReadAttributeLetters(SwitchReader& reader) {
  constexpr std::string_view kLetterOfBit = "RHS    N";
  const std::string letters = reader.TakeWord();
  Require(!letters.empty(), kBadSwitch);
  uint32_t attributes = 0;
  for (const char letter : letters) {
    const size_t bit = kLetterOfBit.find(letter);
    Require(bit != std::string_view::npos, kBadSwitch);
    attributes |= 1u << bit;
  }
  return attributes;
}

ZipMethod ReadMethod(SwitchReader& reader) {
  constexpr std::string_view kLetterOfMethod = "TDDDDCIHMS";
  if (reader.TakeIf('D')) {
    const int level = reader.Peek() >= '0' && reader.Peek() <= '3' ? reader.Take() - '0' : 2;
    return static_cast<ZipMethod>(static_cast<int>(ZipMethod::DeflateSuperFast) + level);
  }
  const size_t method = kLetterOfMethod.find(reader.Take());
  Require(method != std::string_view::npos, kBadSwitch);
  return static_cast<ZipMethod>(method);
}

unsigned Number(std::string_view digits) {
  constexpr unsigned kBeyondAnyField = 100000;
  Require(!digits.empty(), kBadDate);
  unsigned value = 0;
  for (const char digit : digits) value = std::min(value * 10 + (digit - '0'), kBeyondAnyField);
  return value;
}

// Where each field stands, by the country's order.
struct DateOrder {
  size_t month;
  size_t day;
  size_t year;
};
constexpr std::array<DateOrder, 3> kDateOrders = {{{0, 1, 2}, {1, 0, 2}, {1, 2, 0}}};

// Six digits, or eight with four for the year.
uint16_t CompactDate(std::string_view digits, const DateOrder& order) {
  const size_t yearWidth = digits.size() - 4;
  std::array<unsigned, 3> fields{};
  for (size_t index = 0; index < fields.size(); ++index) {
    const size_t width = index == order.year ? yearWidth : 2;
    fields[index] = Number(digits.substr(0, width));
    digits.remove_prefix(width);
  }
  return ArchiveMakeDosDate(fields[order.month], fields[order.day], fields[order.year]);
}

uint16_t ReadDate(SwitchReader& reader, const DateSettings& settings) {
  const std::string digits = reader.TakeDigits();
  if (digits.empty()) return settings.today;
  Require(static_cast<size_t>(settings.order) < kDateOrders.size(), kBadDate);
  const DateOrder& order = kDateOrders[settings.order];
  if (digits.size() == 6 || digits.size() == 8) return CompactDate(digits, order);

  std::array<unsigned, 3> fields = {Number(digits)};
  for (size_t index = 1; index < fields.size(); ++index) {
    reader.Take();
    fields[index] = Number(reader.TakeDigits());
  }
  const unsigned month = fields[order.month];
  const unsigned day = fields[order.day];
  Require(month >= 1 && month <= 12 && day >= 1 && day <= 31 && fields[order.year] <= 2099, kBadDate);
  return ArchiveMakeDosDate(month, day, fields[order.year]);
}

class ZipSwitchParser {
 public:
  ZipSwitchParser(std::string_view text, const DateSettings& dates) : reader_(text), dates_(dates) {}

  ZipOptions Parse() {
    while (reader_.NextSwitch()) ReadSwitch();
    if (options_.move) options_.clearArchiveAttribute = false;
    if (!options_.move) options_.moveReadOnly = false;
    if (!options_.recurse) options_.subfolders = false;
    return options_;
  }

 private:
  using Action = ZipOptions::Action;

  void ReadSwitch() {
    // clang-format off
    switch (reader_.Take()) {
      case '$': ReadLabelDrive(); break;
      case '.': ReadDotSwitch(); break;
      case 'A': ReadClearAttribute(); break;
      case 'D': SetAction(Action::Delete); break;
      case 'E': options_.method = ReadMethod(reader_); break;
      case 'F': SetAction(Action::Freshen); break;
      case 'I': ReadOnlyChanged(); break;
      case 'J': options_.droppedAttributes |= ReadAttributeLetters(reader_); break;
      case 'K': options_.keepArchiveDate = true; break;
      case 'M': options_.move = true; break;
      case 'N': options_.fullFolders = true; break;
      case 'O': options_.dateFromNewestEntry = true; break;
      case 'P': options_.subfolders = true; break;
      case 'R': options_.recurse = true; break;
      case 'S': ReadPassword(reader_, options_.password); break;
      case 'T': ReadDateFilter(); break;
      case 'U': SetAction(Action::Update); break;
      case 'W': ReadWantedAttributes(); break;
      default: throw Error{kBadSwitch};
    }
    // clang-format on
    Require(!(options_.keepArchiveDate && options_.dateFromNewestEntry), kSwitchConflict);
  }

  void ReadDotSwitch() {
    // clang-format off
    switch (reader_.Take()) {
      case '#': options_.singleFile = true; break;
      case 'C': break;
      case 'D': options_.keepDrive = true; break;
      case 'L': options_.longNames = true; options_.storeLongNames |= reader_.TakeIf('R'); break;
      case 'Q': options_.askBeforeReplacing = true; break;
      case 'R': options_.moveReadOnly = true; break;
      case 'V': options_.versionBlocks = true; break;
      case 'Z': SkipUnusedText(); break;
      default: throw Error{kBadSwitch};
    }
    // clang-format on
  }

  void SetAction(Action action) {
    const Action earlier = options_.action;
    const bool widensFreshen = earlier == Action::Freshen && action == Action::Update;
    Require(earlier == Action::Add || earlier == action || widensFreshen, kSwitchConflict);
    options_.action = action;
  }

  void ReadLabelDrive() {
    Require(!options_.labelDrive, kSwitchConflict);
    const bool hasLetter = reader_.Peek() >= 'A' && reader_.Peek() <= 'Z';
    options_.labelDrive = hasLetter ? std::string{reader_.Take(), ':'} : "";
  }

  void ReadClearAttribute() {
    if (!reader_.TakeIf('+')) return;
    Require(!options_.move, kSwitchConflict);
    options_.clearArchiveAttribute = true;
  }

  void ReadOnlyChanged() {
    options_.onlyChanged = true;
    if (!reader_.TakeIf('-')) options_.clearArchiveAttribute = true;
  }

  void ReadDateFilter() {
    const char letter = reader_.Take();
    Require(letter == 'A' || letter == 'B', kBadSwitch);
    (letter == 'A' ? options_.fromDate : options_.beforeDate) = ReadDate(reader_, dates_);
  }

  void ReadWantedAttributes() {
    for (const char letter : reader_.TakeWord()) {
      Require(letter == 'H' || letter == 'S', kBadSwitch);
      (letter == 'H' ? options_.hiddenFiles : options_.systemFiles) = true;
    }
  }

  // ".Z" takes a text that no ZIP archive has a place for.
  void SkipUnusedText() {
    Require(!sawUnusedText_, kSwitchConflict);
    sawUnusedText_ = true;
    const std::string text = reader_.Peek() == '"' ? reader_.TakeDelimited() : reader_.TakeWord();
    Require(!text.empty(), kBadSwitch);
  }

  SwitchReader reader_;
  DateSettings dates_;
  ZipOptions options_;
  bool sawUnusedText_ = false;
};

void ReadUnzipDotSwitch(SwitchReader& reader, UnzipOptions& options) {
  // clang-format off
  switch (reader.Take()) {
    case 'D': options.useDrive = true; break;
    case 'L': options.longNames = true; break;
    case 'O': options.skipQuietly = true; break;
    case 'V': options.replaceLowerVersion = true; options.replaceEqualVersion |= reader.TakeIf('E'); break;
    default: throw Error{kBadSwitch};
  }
  // clang-format on
}

UnzipOptions::ReadOnly ReadReadOnlyRule(SwitchReader& reader) {
  if (reader.TakeIf('-')) return UnzipOptions::ReadOnly::Keep;
  return reader.TakeIf('+') ? UnzipOptions::ReadOnly::Replace : UnzipOptions::ReadOnly::Fail;
}

void ReadUnzipSwitch(SwitchReader& reader, UnzipOptions& options) {
  using Dates = UnzipOptions::Dates;
  using Overwrite = UnzipOptions::Overwrite;
  // clang-format off
  switch (reader.Take()) {
    case '$': Require(!options.restoreLabel, kSwitchConflict); options.restoreLabel = true; break;
    case '.': ReadUnzipDotSwitch(reader, options); break;
    case 'D': options.folders = true; break;
    case 'F': Require(options.dates != Dates::Newer, kSwitchConflict); options.dates = Dates::Freshen; break;
    case 'J': options.droppedAttributes |= ReadAttributeLetters(reader); break;
    case 'N': options.dates = Dates::Newer; break;
    case 'O': options.overwrite = reader.TakeIf('-') ? Overwrite::Never : Overwrite::Always; break;
    case 'R': options.readOnly = ReadReadOnlyRule(reader); break;
    case 'S': ReadPassword(reader, options.password); break;
    case 'T': options.testOnly = true; break;
    default: throw Error{kBadSwitch};
  }
  // clang-format on
}

}  // namespace

ZipOptions ParseZipSwitches(std::string_view text, const DateSettings& dates) {
  return ZipSwitchParser(text, dates).Parse();
}

UnzipOptions ParseUnzipSwitches(std::string_view text) {
  SwitchReader reader(text);
  UnzipOptions options;
  while (reader.NextSwitch()) ReadUnzipSwitch(reader, options);
  if (options.dates != UnzipOptions::Dates::Ignore) options.overwrite = UnzipOptions::Overwrite::Ask;
  return options;
}

}  // namespace archive
