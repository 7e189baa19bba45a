// Finds and reads the description resources of problems.
#include "standins/mwprbmgr/description.h"

#include <algorithm>
#include <cstdint>

#include "standins/mwprbmgr/field_reader.h"
#include "support/system.h"

namespace {

constexpr WORD kDescriptionType = 300;

enum Marker : uint16_t {
  kCauses = 0x22C4,
  kConditions = 0x22C5,
  kSolutions = 0x22C6,
  kSolutionsEnd = 0x22C7,
  kFixedText = 0x22C8,
  kEnd = 0x22C9,
};
constexpr uint16_t kFixedTextTag = 100;

struct KindWord {
  uint16_t word;
  FixKind kind;
};
constexpr KindWord kKinds[] = {{0, FixKind::Advice}, {50, FixKind::Manual}, {100, FixKind::Automatic}};

std::string_view BytesIn(HMODULE library, int problemId) {
  if (!library || problemId <= 0 || problemId > MAXWORD) return {};
  return mw::LoadBytes(MAKEINTRESOURCEA(kDescriptionType), MAKEINTRESOURCEA(problemId), library);
}

// Walks the address space for the modules, since Windows 9x and NT 4 have no call in common that lists them.
HMODULE LibraryDescribing(int problemId) {
  MEMORY_BASIC_INFORMATION region;
  for (uintptr_t address = 0; VirtualQuery(reinterpret_cast<void*>(address), &region, sizeof region);) {
    const auto module = static_cast<HMODULE>(region.AllocationBase);
    char path[MAX_PATH];
    if (region.State == MEM_COMMIT && region.BaseAddress == region.AllocationBase &&
        GetModuleFileNameA(module, path, sizeof path) && !BytesIn(module, problemId).empty()) {
      return module;
    }
    if (address + region.RegionSize <= address) break;
    address += region.RegionSize;
  }
  return nullptr;
}

class Parser {
 public:
  explicit Parser(std::string_view bytes) : in_(bytes) {}

  std::optional<ProblemDescription> Parse() {
    out_.title = in_.TerminatedText();
    Expect(0);
    Expect(kCauses);
    for (uint32_t count = in_.Dword(); in_ && count > 0; --count) {
      CauseDescription& cause = out_.causes.emplace_back();
      cause.text = in_.TerminatedText();
      cause.number = static_cast<int>(in_.Dword());
    }
    Expect(kConditions);
    for (uint16_t number = in_.Word(); in_ && number != kSolutions; number = in_.Word()) {
      CauseDescription* cause = Cause(number);
      EntryName condition = Entry();
      if (cause) cause->conditions.push_back(std::move(condition));
    }
    for (uint16_t number = in_.Word(); in_ && number != kSolutionsEnd; number = in_.Word()) {
      Cause(number);
      SolutionDescription& solution = out_.solutions.emplace_back();
      solution.causeNumber = number;
      solution.text = in_.TerminatedText();
      solution.kind = Kind(in_.Word());
      solution.fix = Entry();
      if (solution.fix.function.empty() || solution.fix.library.empty()) solution.kind = FixKind::Advice;
    }
    Expect(kFixedText);
    Expect(kFixedTextTag);
    out_.fixedText = in_.TerminatedText();
    Expect(0);
    Expect(kEnd);
    if (!in_) return std::nullopt;
    return std::move(out_);
  }

 private:
  void Expect(uint16_t word) { in_.Require(in_.Word() == word); }

  CauseDescription* Cause(uint16_t number) {
    const auto found = std::ranges::find(out_.causes, number, &CauseDescription::number);
    in_.Require(found != out_.causes.end());
    return found == out_.causes.end() ? nullptr : &*found;
  }

  FixKind Kind(uint16_t word) {
    const auto known = std::ranges::find(kKinds, word, &KindWord::word);
    in_.Require(known != std::end(kKinds));
    return known == std::end(kKinds) ? FixKind::Advice : known->kind;
  }

  EntryName Entry() {
    EntryName entry{in_.TerminatedText(), in_.TerminatedText()};
    in_.Require(entry.library.find_first_of(":\\/") == std::string::npos);
    return entry;
  }

  FieldReader in_;
  ProblemDescription out_;
};

}  // namespace

std::string_view DescriptionBytes(HMODULE library, int problemId) {
  const std::string_view bytes = BytesIn(library, problemId);
  return bytes.empty() ? BytesIn(LibraryDescribing(problemId), problemId) : bytes;
}

std::optional<ProblemDescription> ParseDescription(std::string_view bytes) { return Parser(bytes).Parse(); }

std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& values) {
  std::string filled;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t index = i + 1 < text.size() && text[i] == '%' ? static_cast<size_t>(text[i + 1] - '1') : values.size();
    if (index < values.size() && index < 9) {
      filled += values[index];
      ++i;
    } else {
      filled += text[i];
    }
  }
  return filled;
}
