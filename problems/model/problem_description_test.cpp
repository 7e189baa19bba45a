// The description resource: what the macros write, and what the reader makes of it.
#include "problems/model/description.h"
#include "problems/model/description_resource.h"
#include "standins/mwprbmgr/samples/sample_ids.h"
#include "support/handle.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace std::string_literals;

namespace {

const std::string kStubborn =
    "A device does not answer.\0\0\0\xC4\x22\1\0\0\0The device is out of order.\0\x0A\0\0\0\xC5\x22\xC6\x22\x0A\0"
    "Click Fix to reset the device.\0\x64\0FailToFix\0sampleprb\0\xC7\x22\xC8\x22\x64\0The device was reset.\0\0\0\xC9\x22"s;

}  // namespace

TEST_CASE("the macros write the fixed layout, and the reader takes it apart") {
  const mw::Module library(LoadLibraryA("sampleprb.dll"));
  CHECK(ProblemDescriptionBytes(library.Get(), SAMPLE_STUBBORN) == kStubborn);

  const auto description = ParseProblemDescription(kStubborn);
  REQUIRE(description);
  CHECK(description->title == "A device does not answer.");
  CHECK(description->causes.at(0).text == "The device is out of order.");
  const SolutionDescription& solution = description->solutions.at(0);
  CHECK((solution.kind == FixKind::Automatic && solution.fix.function == "FailToFix"));
  CHECK(description->fixedText == "The device was reset.");
}

TEST_CASE("a description that is cut short or altered is refused") {
  for (size_t length = 0; length < kStubborn.size(); ++length) {
    CHECK_FALSE(ParseProblemDescription(kStubborn.substr(0, length)));
  }
  const std::pair<std::string, std::string> alterations[] = {
      {"\xC4\x22\1\0\0\0"s, "\xC4\x22\xFF\xFF\xFF\xFF"},  // a count beyond the bytes
      {"\xC6\x22\x0A", "\xC6\x22\x0B"},                   // a solution under no cause
      {"\xC8\x22", "\xC9\x22"},
      {"sampleprb", "..\\sampleprb"},
  };
  for (const auto& [from, to] : alterations) CHECK_FALSE(ParseProblemDescription(mw::ReplaceAll(kStubborn, from, to)));
}

TEST_CASE("placeholders are filled once, and those without a value stay") {
  CHECK(FillPlaceholders("%2 %1 %3 100% %s %", {"%2", "b"}) == "b %2 %3 100% %s %");
}
