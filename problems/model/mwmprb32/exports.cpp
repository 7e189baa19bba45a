// The plain functions of mwmprb32: releasing a set's list, passing parameters, and a problem's name and key.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "problems/fixes/mwlma32/mwlma32.h"
#include "problems/model/description_resource.h"
#include "problems/model/mwmprb32/mwmprb32.h"
#include "support/system.h"
#include "support/text.h"

namespace {

void PointAtParameters(const ProblemElem* problem, std::initializer_list<char**> outs) {
  const int count = problem && problem->parameters ? problem->parameterCount : 0;
  int index = 0;
  for (char** out : outs) {
    if (out) *out = index < count ? problem->parameters[index] : nullptr;
    ++index;
  }
}

}  // namespace

void WINAPI ReleaseAllProblems(ProblemSet* problems) {
  if (!problems || !problems->handle_) return;
  FreeProblemList(&problems->handle_);
  problems->list_ = nullptr;
}

MwDetailList* WINAPI set_ini_info(MwDetailList* list, const char* first, const char* second, const char* third) {
  return first ? set_param_info(list, first, second, third, nullptr, nullptr) : nullptr;
}

MwDetailList* WINAPI set_param_info(MwDetailList* list, const char* first, const char* second, const char* third,
                                    const char* fourth, const char* fifth) {
  if (!list) return nullptr;
  for (const char* text : {first, second, third, fourth, fifth}) {
    if (text && !list->add(text)) return nullptr;
  }
  return list;
}

void WINAPI get_ini_info(const ProblemElem* problem, char** first, char** second, char** third) {
  if (problem && problem->parameterCount > 0 && first && second && third) {
    PointAtParameters(problem, {first, second, third});
  }
}

void WINAPI get_param_info(const ProblemElem* problem, char** first, char** second, char** third, char** fourth,
                           char** fifth) {
  PointAtParameters(problem, {first, second, third, fourth, fifth});
}

int WINAPI GetProblemNameString(char* name, int problemId) {
  const std::string_view description = ProblemDescriptionBytes(FindProblemLibrary(problemId), problemId);
  if (!name || description.empty()) return 0;
  mw::CopyText(name, kProblemNameSize, ProblemTitleOf(description));
  return 1;
}

int WINAPI GetProblemKey(HWND window, const ProblemElem* problem, char* id, int idSize, char* name, int width) {
  if (!problem || !id || !name) return 0;
  *name = '\0';
  return mw::Guarded(0, [&] {
    const std::string number = mw::Format("%u", problem->problemId);
    char title[kProblemNameSize];
    if (!lmaWSMComposeId(window, number.c_str(), problem->causer, "", id, idSize)) return 0;
    if (!GetProblemNameString(title, problem->problemId)) return 0;

    std::string text = std::string(title).substr(0, std::max(width, 0));
    if (problem->causer && *problem->causer) text.append(": ").append(problem->causer);
    mw::CopyText(name, text.size() + 1, text);
    return 1;
  });
}
