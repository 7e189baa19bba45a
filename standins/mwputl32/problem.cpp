// The problem, its detail item and its parameter table, with their stored records.
#include "problems/model/problem.h"

#include <algorithm>
#include <new>

#include "standins/problem_classes/record_steps.h"

namespace {

// The members of a problem that its record holds, in the record's order.
constexpr int ProblemElem::*kStoredNumbers[] = {&ProblemElem::problemId, &ProblemElem::severity, &ProblemElem::fixScope,
                                                &ProblemElem::fixResult};
constexpr char* ProblemElem::*kStoredStrings[] = {&ProblemElem::ignoreId, &ProblemElem::category, &ProblemElem::causer,
                                                  &ProblemElem::title, &ProblemElem::displayTitle};

// Takes the string over, also when the array cannot grow.
bool AppendOwnedString(char**& strings, int& count, char* text) {
  void* grown = std::realloc(strings, (count + 1) * sizeof *strings);
  if (!grown) {
    std::free(text);
    return false;
  }
  strings = static_cast<char**>(grown);
  strings[count++] = text;
  return true;
}

bool WriteStrings(MwStream* stream, char* const* strings, int count) {
  if (count < 0 || (count > 0 && !strings) || !stream->WriteDword(count)) return false;
  return std::all_of(strings, strings + count, [&](char* text) { return stream->WriteString(text); });
}

// The array grows with the strings that are really there, so that a damaged count cannot ask for much memory.
bool ReadStrings(MwStream* stream, char**& strings, int& count) {
  uint32_t stored = 0;
  if (!stream->ReadDword(&stored)) return false;
  for (uint32_t i = 0; i < stored; ++i) {
    char* text = nullptr;
    if (!stream->ReadString(&text) || !text || !AppendOwnedString(strings, count, text)) return false;
  }
  return true;
}

bool WriteDetails(MwStream* stream, const MW_List* details) {
  if (!details) return stream->WriteDword(0);
  if (!stream->WriteDword(details->get_num())) return false;
  for (MW_ListElem* detail = details->get_first(); detail; detail = details->get_next(detail)) {
    if (!stream->WriteObject(detail)) return false;
  }
  return true;
}

bool ReadDetails(MwStream* stream, ProblemElem& problem) {
  uint32_t count = 0;
  if (!stream->ReadDword(&count)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    std::unique_ptr<StringElem> detail = record::ReadNestedObject<StringElem>(stream);
    if (!detail || !problem.EnsureSubProblems()) return false;
    problem.subProblems->insert_after(nullptr, detail.release());
  }
  return true;
}

void FreeParametersAndDetails(ProblemElem& problem) {
  FreeOwnedStrings(problem.parameters, problem.parameterCount);
  problem.parameterCount = 0;
  delete problem.subProblems;
  problem.subProblems = nullptr;
}

}  // namespace

StringElem::StringElem() = default;

StringElem::StringElem(MW_List* owner) : MW_ListElem(owner) {}

StringElem::StringElem(MW_List* owner, char* text) : MW_ListElem(owner) { SetText(text); }

StringElem::~StringElem() {
  FreeOwnedString(text_);
  FreeOwnedString(ignoreId);
}

int StringElem::Load(MwStream* stream) {
  if (!record::ReadRecordVersion(stream) || !record::ReadOwnedString(stream, text_)) return 0;
  length_ = std::strlen(GetText());
  return record::ReadOwnedString(stream, ignoreId) && record::ReadInt(stream, fixed) && MW_ListElem::Load(stream);
}

int StringElem::Save(MwStream* stream) {
  return record::WriteRecordHead(stream, kStringElemClsid) && stream->WriteString(text_) &&
         stream->WriteString(ignoreId) && stream->WriteDword(fixed) && MW_ListElem::Save(stream);
}

void StringElem::GetCLSID(GUID* clsid) { *clsid = kStringElemClsid; }

int StringElem::compare(void* key) { return key ? std::strcmp(GetText(), static_cast<const char*>(key)) : 1; }

PrnProblem::~PrnProblem() = default;

ParamLookupTable::ParamLookupTable() = default;

ParamLookupTable::~ParamLookupTable() { FreeOwnedStrings(pairs, 2 * count); }

int ParamLookupTable::Load(MwStream* stream) {
  if (!record::ReadRecordVersion(stream)) return 0;
  FreeOwnedStrings(pairs, 2 * count);
  int stringCount = 0;
  const bool whole = ReadStrings(stream, pairs, stringCount) && stringCount % 2 == 0;
  if (!whole) FreeOwnedStrings(pairs, stringCount);
  count = whole ? stringCount / 2 : 0;
  return whole;
}

int ParamLookupTable::Save(MwStream* stream) {
  return record::WriteRecordHead(stream, kParamLookupTableClsid) && WriteStrings(stream, pairs, 2 * count);
}

void ParamLookupTable::GetCLSID(GUID* clsid) { *clsid = kParamLookupTableClsid; }

ProblemElem::ProblemElem() = default;

ProblemElem::ProblemElem(MW_List* owner, int id, char* categoryText)
    : MW_ListElem(owner), problemId(id), category(NewOwnedString(categoryText)) {}

ProblemElem::~ProblemElem() {
  FreeParametersAndDetails(*this);
  for (const auto member : kStoredStrings) FreeOwnedString(this->*member);
  FreeOwnedString(commonString);
  delete fixJournal;
}

int ProblemElem::Load(MwStream* stream) {
  if (!record::ReadRecordVersion(stream)) return 0;
  FreeParametersAndDetails(*this);
  for (const auto member : kStoredNumbers) {
    if (!record::ReadInt(stream, this->*member)) return 0;
  }
  for (const auto member : kStoredStrings) {
    if (!record::ReadOwnedString(stream, this->*member)) return 0;
  }
  return stream->ReadDword(&printerValue) && ReadStrings(stream, parameters, parameterCount) &&
         ReadDetails(stream, *this) && MW_ListElem::Load(stream);
}

int ProblemElem::Save(MwStream* stream) {
  if (!record::WriteRecordHead(stream, kProblemElemClsid)) return 0;
  for (const auto member : kStoredNumbers) {
    if (!stream->WriteDword(this->*member)) return 0;
  }
  for (const auto member : kStoredStrings) {
    if (!stream->WriteString(this->*member)) return 0;
  }
  return stream->WriteDword(printerValue) && WriteStrings(stream, parameters, parameterCount) &&
         WriteDetails(stream, subProblems) && MW_ListElem::Save(stream);
}

void ProblemElem::GetCLSID(GUID* clsid) { *clsid = kProblemElemClsid; }

int ProblemElem::compare(void* key) { return !key || *static_cast<const int*>(key) != problemId; }

int ProblemElem::AddProblemString(char* text) {
  if (!text || !EnsureSubProblems()) return 0;
  std::unique_ptr<StringElem> detail(new (std::nothrow) StringElem);
  return detail && detail->SetText(text) && subProblems->insert_after(nullptr, detail.release());
}
