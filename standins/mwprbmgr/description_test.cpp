// The manager's reader of description resources, on the layout that problem libraries are promised.
#include "standins/mwprbmgr/description.h"

#include <cstdint>

#include "testkit/testkit.h"

namespace {

// The bytes of a description, from texts (each with its NUL) and little-endian words and dwords.
struct Bytes {
  Bytes& Text(std::string_view text) {
    bytes.append(text).push_back('\0');
    return *this;
  }
  Bytes& Word(uint16_t word) { return Number(word, 2); }
  Bytes& Dword(uint32_t dword) { return Number(dword, 4); }
  Bytes& Number(uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
    return *this;
  }
  std::string bytes;
};

// As the conflict library's problems are described: one cause, one solution with its fix, no conditions.
Bytes Conflict(std::string_view library = "mwconflc") {
  return std::move(Bytes()
                       .Text("A driver conflicts.")
                       .Word(0)
                       .Word(0x22C4)
                       .Dword(1)
                       .Text("A driver is old.")
                       .Dword(10)
                       .Word(0x22C5)
                       .Word(0x22C6)
                       .Word(10)
                       .Text("1. Click Fix.")
                       .Word(100)
                       .Text("FixConflictDriverAppNeedsUpdate")
                       .Text(library)
                       .Word(0x22C7)
                       .Word(0x22C8)
                       .Word(100)
                       .Text("It was downloaded.")
                       .Word(0)
                       .Word(0x22C9));
}

}  // namespace

TEST_CASE("a description in the promised layout is read whole") {
  const std::optional<ProblemDescription> description = ParseDescription(Conflict().bytes);
  REQUIRE(description);
  CHECK(description->title == "A driver conflicts.");
  REQUIRE(description->causes.size() == 1);
  CHECK((description->causes[0].number == 10 && description->causes[0].text == "A driver is old." &&
         description->causes[0].conditions.empty()));
  REQUIRE(description->solutions.size() == 1);
  const SolutionDescription& solution = description->solutions[0];
  CHECK((solution.causeNumber == 10 && solution.text == "1. Click Fix." && solution.kind == FixKind::Automatic));
  CHECK((solution.fix.function == "FixConflictDriverAppNeedsUpdate" && solution.fix.library == "mwconflc"));
  CHECK(description->fixedText == "It was downloaded.");
}

TEST_CASE("conditions and solutions stand under their causes, and advice names no fix") {
  const std::string bytes = Bytes()
                                .Text("T")
                                .Word(0)
                                .Word(0x22C4)
                                .Dword(2)
                                .Text("one")
                                .Dword(10)
                                .Text("two")
                                .Dword(20)
                                .Word(0x22C5)
                                .Word(20)
                                .Text("is_item_fix")
                                .Text("mwpfix32")
                                .Word(0x22C6)
                                .Word(20)
                                .Text("by hand")
                                .Word(50)
                                .Text("Fix")
                                .Text("lib")
                                .Word(10)
                                .Text("advice")
                                .Word(0)
                                .Text("")
                                .Text("")
                                .Word(0x22C7)
                                .Word(0x22C8)
                                .Word(100)
                                .Text("done")
                                .Word(0)
                                .Word(0x22C9)
                                .bytes;
  const std::optional<ProblemDescription> description = ParseDescription(bytes);
  REQUIRE(description);
  REQUIRE(description->causes.size() == 2);
  CHECK(description->causes[1].conditions.size() == 1);
  CHECK(description->causes[1].conditions[0].function == "is_item_fix");
  REQUIRE(description->solutions.size() == 2);
  CHECK((description->solutions[0].kind == FixKind::Manual && description->solutions[0].causeNumber == 20));
  CHECK((description->solutions[1].kind == FixKind::Advice && description->solutions[1].causeNumber == 10));
}

TEST_CASE("a damaged description is refused") {
  const std::string whole = Conflict().bytes;
  const struct {
    const char* name;
    std::string bytes;
  } kDamaged[] = {
      {"cut short", whole.substr(0, whole.size() - 1)},
      {"without its end marker", whole.substr(0, whole.size() - 2) + std::string("\xC8\x22", 2)},
      {"a solution under a cause that is not there",
       [&] {
         std::string bytes = whole;
         bytes[bytes.find("1. Click") - 2] = 11;
         return bytes;
       }()},
      {"a library with a path", Conflict("C:\\mwconflc").bytes},
      {"an unknown kind of fix",
       [&] {
         std::string bytes = whole;
         bytes[bytes.find("FixConflict") - 2] = 99;
         return bytes;
       }()},
      {"empty", ""},
  };
  for (const auto& [name, bytes] : kDamaged) {
    INFO(name);
    CHECK_FALSE(ParseDescription(bytes));
  }
}

TEST_CASE("placeholders take the problem's parameters") {
  CHECK(FillPlaceholders("%1 and %2, %3 %", {"a", "b"}) == "a and b, %3 %");
}
