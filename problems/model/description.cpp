// Parses a problem's description resource.
#include "problems/model/description.h"

#include <algorithm>

#include "problems/model/byte_reader.h"
#include "problems/model/problem_description.rh"

namespace {

class DescriptionParser {
 public:
  explicit DescriptionParser(std::string_view bytes) : reader_(bytes) {}

  std::optional<ProblemDescription> Parse() {
    description_.title = reader_.TerminatedText();
    Expect(0);
    ReadCauses();
    ReadConditions();
    ReadSolutions();
    Expect(MARKER_FIXED_TEXT);
    Expect(FIXED_TEXT_TAG);
    description_.fixedText = reader_.TerminatedText();
    Expect(0);
    Expect(MARKER_END);
    if (!reader_) return std::nullopt;
    return std::move(description_);
  }

 private:
  void Expect(uint16_t word) { reader_.Require(reader_.Word() == word); }

  CauseDescription* CauseOf(int number) {
    const auto cause = std::ranges::find(description_.causes, number, &CauseDescription::number);
    return cause == description_.causes.end() ? nullptr : &*cause;
  }

  EntryName ReadEntryName() {
    EntryName name;
    name.function = reader_.TerminatedText();
    name.library = reader_.TerminatedText();
    reader_.Require(name.library.find_first_of("\\/:") == std::string::npos);
    return name;
  }

  void ReadCauses() {
    Expect(MARKER_CAUSES);
    for (uint32_t left = reader_.Dword(); reader_ && left > 0; --left) {
      CauseDescription& cause = description_.causes.emplace_back();
      cause.text = reader_.TerminatedText();
      cause.number = static_cast<int>(reader_.Dword());
    }
  }

  void ReadConditions() {
    Expect(MARKER_CONDITIONS);
    for (int word = reader_.Word(); reader_ && word != MARKER_SOLUTIONS; word = reader_.Word()) {
      CauseDescription* cause = CauseOf(word);
      reader_.Require(cause != nullptr);
      if (cause) cause->conditions.push_back(ReadEntryName());
    }
  }

  void ReadSolutions() {
    for (int word = reader_.Word(); reader_ && word != MARKER_SOLUTIONS_END; word = reader_.Word()) {
      reader_.Require(CauseOf(word) != nullptr);
      SolutionDescription& solution = description_.solutions.emplace_back();
      solution.causeNumber = word;
      solution.text = reader_.TerminatedText();
      const uint16_t kind = reader_.Word();
      solution.fix = ReadEntryName();
      solution.kind = KindOf(kind, solution.fix);
    }
  }

  FixKind KindOf(uint16_t word, const EntryName& fix) {
    reader_.Require(word == FIX_KIND_ADVICE || word == FIX_KIND_MANUAL || word == FIX_KIND_AUTOMATIC);
    if (word == FIX_KIND_ADVICE || fix.function.empty() || fix.library.empty()) return FixKind::Advice;
    return word == FIX_KIND_AUTOMATIC ? FixKind::Automatic : FixKind::Manual;
  }

  ByteReader reader_;
  ProblemDescription description_;
};

}  // namespace

std::optional<ProblemDescription> ParseProblemDescription(std::string_view bytes) {
  return DescriptionParser(bytes).Parse();
}

std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& values) {
  std::string filled;
  for (size_t i = 0; i < text.size(); ++i) {
    const char digit = text[i] == '%' && i + 1 < text.size() ? text[i + 1] : '0';
    const size_t index = digit - '1';
    if (digit >= '1' && digit <= '9' && index < values.size()) {
      filled += values[index];
      ++i;
    } else {
      filled += text[i];
    }
  }
  return filled;
}
