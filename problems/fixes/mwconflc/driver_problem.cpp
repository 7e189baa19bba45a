// The detail item of a conflict and its stored record.
#include "problems/fixes/mwconflc/driver_problem.h"

#include "problems/model/stored_record.h"

namespace {

constexpr char* DriverProblem::*kStrings[] = {&DriverProblem::driver, &DriverProblem::extra, &DriverProblem::third,
                                              &DriverProblem::application};

}  // namespace

DriverProblem::DriverProblem() = default;

DriverProblem::DriverProblem(MW_List* owner) : StringElem(owner) {}

DriverProblem::DriverProblem(MW_List* owner, char* driverName, char* extraText, char* thirdText, char* applicationPath)
    : StringElem(owner),
      driver(NewOwnedString(driverName)),
      extra(NewOwnedString(extraText)),
      third(NewOwnedString(thirdText)),
      application(NewOwnedString(applicationPath)) {}

DriverProblem::~DriverProblem() {
  for (const auto member : kStrings) FreeOwnedString(this->*member);
}

int DriverProblem::Load(MwStream* stream) {
  if (!ReadRecordVersion(stream)) return 0;
  for (const auto member : kStrings) {
    if (!ReadOwnedString(stream, this->*member)) return 0;
  }
  return ReadExpectedClsid(stream, kStringElemClsid) && StringElem::Load(stream);
}

int DriverProblem::Save(MwStream* stream) {
  if (!WriteRecordHead(stream, kDriverProblemClsid)) return 0;
  for (const auto member : kStrings) {
    if (!stream->WriteString(this->*member)) return 0;
  }
  return StringElem::Save(stream);
}

void DriverProblem::GetCLSID(GUID* clsid) { *clsid = kDriverProblemClsid; }
