// The escalation-info store, through its exports. The store cannot be emptied, so the cases build on each other.
#include "integration/persist/persist.h"

#include "support/handle.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw;
using enum EscalationLookup;

namespace {

ESCALATION Record(DWORD value, std::string_view first, std::string_view second, std::string_view third = "") {
  ESCALATION record = {.value = value, .firstNumber = value + 100, .secondNumber = value + 200};
  CopyText(record.firstName, first);
  CopyText(record.secondName, second);
  CopyText(record.thirdName, third);
  return record;
}

Malloced<ESCALATION> Get(EscalationLookup lookup, const void* key = nullptr) {
  ESCALATION* found = nullptr;
  const BOOL answer = GetEscalationInfo(&found, lookup, key);
  CHECK(answer == (found != nullptr));
  return Malloced<ESCALATION>(found);
}

DWORD ValueOf(EscalationLookup lookup, const void* key = nullptr) {
  const auto found = Get(lookup, key);
  return found ? found->value : 0;
}

std::optional<std::string> Names(EscalationLookup lookup) {
  char* text = nullptr;
  EnumEscalationInfo(lookup, &text);
  return text ? std::optional<std::string>(Malloced<char>(text).get()) : std::nullopt;
}

}  // namespace

TEST_CASE("an empty store finds nothing, and says so in the log") {
  CHECK_FALSE(Get(Last));
  CHECK_FALSE(GetEscalationInfo(nullptr, First, nullptr));
  CHECK_FALSE(Names(FirstName));
  CHECK(test::ReadTestFile("DLLOG.LOG") ==
        "0 > Memory Allocation Error [0] \r\n0 > Invalid Parameter [GetEscalationInfo] \r\n");
}

TEST_CASE("each lookup finds the first record that matches") {
  const std::string longName(200, 'n');
  REQUIRE(AddEscalationInfo(Record(1, "Modem", "CHECKUP", longName + "a")));
  REQUIRE(AddEscalationInfo(Record(2, "Printer", "CHECKUP", longName + "b")));
  REQUIRE(AddEscalationInfo(Record(3, "Disk", "OTHER")));
  const DWORD firstNumber = 102;
  const DWORD secondNumber = 203;

  CHECK(ValueOf(First) == 1);
  CHECK(ValueOf(Last) == 3);
  CHECK(ValueOf(SecondName, "checkup") == 1);
  CHECK(ValueOf(FirstName, "PRINTER") == 2);
  CHECK(ValueOf(ThirdName, (longName + "b").c_str()) == 2);
  CHECK(ValueOf(FirstNumber, &firstNumber) == 2);
  CHECK(ValueOf(SecondNumber, &secondNumber) == 3);
  CHECK_FALSE(Get(SecondNumber, &firstNumber));
  CHECK_FALSE(Get(EscalationLookup{2}, "Disk"));
  CHECK(Names(FirstName) == "Modem\r\nPrinter\r\nDisk\r\n");
  CHECK_FALSE(Names(FirstNumber));
}

TEST_CASE("an addition and an update both copy the data block") {
  char block[] = "one";
  ESCALATION record = Record(4, "Sound", "DATA");
  record.data = block;
  record.dataSize = sizeof block;
  REQUIRE(AddEscalationInfo(record));
  CopyText(block, "two");
  const auto added = Get(Last);

  CHECK_FALSE(UpdateEscalationInfo(record, FirstName, "Nothing"));
  CHECK_FALSE(UpdateEscalationInfo(record, Last, nullptr));
  REQUIRE(UpdateEscalationInfo(record, SecondName, "data"));
  CopyText(block, "six");
  const auto updated = Get(Last);
  CHECK(std::string(static_cast<char*>(added->data)) == "one");
  CHECK(std::string(static_cast<char*>(updated->data)) == "two");
  CHECK(updated->marker == kEscalationMarker);
}
