// The exports that turn codes into names.
#include <cstdlib>

#include "problems/fixes/profdata32/profdata32.h"
#include "problems/fixes/profdata32/vocabulary.h"
#include "support/system.h"
#include "support/text.h"

using namespace profdata;

namespace {

int CopyName(Vocabulary vocabulary, WORD id, char* name) {
  mw::CopyText(name, kPpfNameSize, NameOf(vocabulary, id));
  return 1;
}

PpfName* NewNameArray(Vocabulary terms) {
  auto* names = terms.empty() ? nullptr : static_cast<PpfName*>(std::calloc(terms.size() + 1, sizeof(PpfName)));
  for (size_t i = 0; names && i < terms.size(); ++i) mw::CopyText(names[i].text, terms[i].name);
  return names;
}

PpfName* NewNameArray(Vocabulary vocabulary, uint16_t extra) {
  return mw::Guarded(nullptr, [&] { return NewNameArray(TermsWithExtra(vocabulary, extra)); });
}

}  // namespace

int WINAPI ppfDecodeProblemDataInfo(const PpfProblemRecord* problem, PpfDecodedProblem* decoded) {
  if (!problem || !decoded) return 0;
  decoded->id = problem->id;
  mw::CopyText(decoded->majorType, NameOf(kMajorTypes, problem->majorType));
  mw::CopyText(decoded->minorType, NameOf(kMinorTypes, problem->minorType));
  mw::CopyText(decoded->severity, NameOf(kSeverities, problem->severity));
  mw::CopyText(decoded->showType, NameOf(kShowTypes, problem->showType));
  mw::CopyText(decoded->display, NameOf(kDisplayChoices, problem->display));
  mw::CopyText(decoded->operatingSystem, NameOf(kOperatingSystems, problem->operatingSystem));
  decoded->solutionCount = problem->solutionCount;
  return 1;
}

int WINAPI ppfDecodeSolutionInfo(const PpfSolutionRecord* solution, PpfDecodedSolution* decoded) {
  if (!solution || !decoded) return 0;
  decoded->id = solution->id;
  mw::CopyText(decoded->fixType, NameOf(kFixTypes, solution->fixType));
  mw::CopyText(decoded->fixAction, NameOf(kFixActions, solution->fixAction));
  mw::CopyText(decoded->afterFixAction, NameOf(kAfterFixActions, solution->afterFixAction));
  mw::CopyText(decoded->undo, NameOf(kUndoChoices, solution->undo));
  mw::CopyText(decoded->fixStyle, NameOf(kFixStyles, solution->fixStyle));
  mw::CopyText(decoded->fixScope, NameOf(kFixScopes, solution->fixScope));
  return 1;
}

int WINAPI ppfGetMajorTypeNameForID(WORD id, char* name) { return CopyName(kMajorTypes, id, name); }
int WINAPI ppfGetMinorTypeNameForID(WORD id, char* name) { return CopyName(kMinorTypes, id, name); }
int WINAPI ppfGetSeverityNameForID(WORD id, char* name) { return CopyName(kSeverities, id, name); }
int WINAPI ppfGetShowProblemTypeForID(WORD id, char* name) { return CopyName(kShowTypes, id, name); }
int WINAPI ppfGetDisplayProblemForID(WORD id, char* name) { return CopyName(kDisplayChoices, id, name); }
int WINAPI ppfGetOSNameForID(WORD id, char* name) { return CopyName(kOperatingSystems, id, name); }
int WINAPI ppfGetFixTypeNameForID(WORD id, char* name) { return CopyName(kFixTypes, id, name); }
int WINAPI ppfGetFixActionNameForID(WORD id, char* name) { return CopyName(kFixActions, id, name); }
int WINAPI ppfGetAfterFixActionForID(WORD id, char* name) { return CopyName(kAfterFixActions, id, name); }
int WINAPI ppfGetUndoNameForID(WORD id, char* name) { return CopyName(kUndoChoices, id, name); }
int WINAPI ppfGetFixStyleNameForID(WORD id, char* name) { return CopyName(kFixStyles, id, name); }

int WINAPI ppfGetFirstMajorTypeDetails(char* name, int size, WORD* id, int* index) {
  if (index) *index = 0;
  return ppfGetNextMajorTypeDetails(name, size, id, index);
}

int WINAPI ppfGetNextMajorTypeDetails(char* name, int size, WORD* id, int* index) {
  if (!id || !index || *index < 0 || *index > std::ssize(kMajorTypes)) return 0;
  const Term term = *index < std::ssize(kMajorTypes) ? kMajorTypes[*index] : Term{0, ""};
  if (size > 0) mw::CopyText(name, size, term.name);
  *id = term.id;
  ++*index;
  return 1;
}

PpfName* ppfGetMajorTypeNames() { return NewNameArray(kMajorTypes); }
PpfName* ppfGetSeverityNames() { return NewNameArray(kSeverities); }
PpfName* ppfGetShowProblemTypeNames() { return NewNameArray(kShowTypes); }
PpfName* ppfGetDisplayProblemNames() { return NewNameArray(kDisplayChoices); }
PpfName* ppfGetOSNames() { return NewNameArray(kOperatingSystems); }
PpfName* ppfGetFixTypeNames() { return NewNameArray(kFixTypes); }
PpfName* ppfGetFixActionNames() { return NewNameArray(kFixActions); }
PpfName* ppfGetAfterFixActionNames() { return NewNameArray(kAfterFixActions); }
PpfName* ppfGetUndoNames() { return NewNameArray(kUndoChoices); }
PpfName* ppfGetFixSolutionNames() { return NewNameArray(kFixStyles); }
PpfName* ppfGetFixNames() { return NewNameArray(kFixScopes); }
PpfName* ppfGetFixTypeNamesWithSysFileAttribute() { return NewNameArray(kFixTypes, kSystemFile); }

PpfName* WINAPI ppfGetMinorTypeNames(const char* majorType) {
  const Term* major = FindTerm(kMajorTypes, mw::TextOf(majorType));
  return major ? NewNameArray(kMinorTypes, major->id) : nullptr;
}

void WINAPI ppfFreePropertyNameInfo(PpfName* names) { std::free(names); }

int WINAPI ppfIsFixMethodASysFile(const char* fixType) {
  const Term* term = FindTerm(kFixTypes, mw::TextOf(fixType));
  return term && term->extra == kSystemFile;
}
