// The exports of mwdiag32.
#include "interfaces/mwcore32.h"
#include "interfaces/mwutil32.h"
#include "problems/fixes/mwdiag32/diagnosis_window.h"
#include "problems/fixes/mwdiag32/mwdiag32.h"
#include "problems/fixes/mwdiag32/texts.h"
#include "problems/model/description_resource.h"
#include "support/text.h"

namespace {

HWND agentWindow = nullptr;

void ReportMissingDescription(HMODULE module, int problemId) {
  const bool exists =
      problemId <= MAXWORD && FindResourceA(module, MAKEINTRESOURCEA(problemId), MAKEINTRESOURCEA(PROBLEM_DESCRIPTION));
  const int textId = exists ? IDS_RESOURCE_NOT_LOADED : IDS_RESOURCE_NOT_FOUND;
  const std::string caption = mw::Format(mw::LoadText(IDS_ERROR_CAPTION).c_str(), AppName().c_str(), textId);
  MessageBoxA(nullptr, mw::LoadText(textId).c_str(), caption.c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace

int WINAPI ksShowDialogBox(DiagnosisRequest* request) {
  if (!request || ksDiagnosisPending()) return 0;
  [[maybe_unused]] static const BOOL hasLabelClass = InitCoreLibrary();
  RefreshSettings(0);
  request->result = 0;
  if (request->agentFlag && agentWindow) SetForegroundWindow(agentWindow);
  return mw::Guarded(false, [&] {
    DiagnosisWindow(*request).Run(request->owner ? request->owner : agentWindow);
    return !(request->agentFlag && request->result);
  });
}

int WINAPI ksDiagnosisPending() {
  return mw::Guarded(false, [] {
    const HWND window = FindWindowA(DIAGNOSIS_CLASS, DiagnosisTitle().c_str());
    if (!window) return false;
    BringWindowToTop(window);
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    const std::string text = mw::LoadText(IDS_PENDING) + "\n\n" + mw::LoadText(IDS_PENDING_ADVICE);
    MessageBoxA(window, text.c_str(), AppName().c_str(), MB_OK | MB_ICONWARNING);
    return true;
  });
}

int WINAPI ksGetAppName(char* buffer) {
  return buffer && mw::Guarded(false, [&] { return mw::CopyText(buffer, kAppNameSize, AppName()); });
}

HWND WINAPI ksSetAgentWindow(HWND window) { return agentWindow = window; }

char* WINAPI ksDiagnosisDlgClassName(char* buffer, int size) {
  if (size > 0) mw::CopyText(buffer, size, DIAGNOSIS_CLASS);
  return buffer;
}

char* WINAPI ksLookupParamValue(ParamLookupTable* table, const char* name) {
  if (!table || !table->pairs || !name) return nullptr;
  for (int i = 0; i < table->count; ++i) {
    if (mw::EqualNoCase(mw::TextOf(table->pairs[2 * i]), name)) return table->pairs[2 * i + 1];
  }
  return nullptr;
}

int WINAPI ksGetProblemName(HMODULE module, int problemId, char* buffer, const char* value1, const char* value2) {
  if (!module || !buffer || problemId <= 0) return 0;
  const std::string_view description = ProblemDescriptionBytes(module, problemId);
  if (description.empty()) {
    mw::Guarded([&] { ReportMissingDescription(module, problemId); });
    return 0;
  }
  mw::CopyText(buffer, kProblemNameSize, ProblemTitleOf(description));
  if (value1) ExpandPlaceholders(buffer, problemId, value1, value2);
  return 1;
}

int WINAPI RetrieveResourceString(const char* library, int problemId, char* buffer) {
  return library && ksGetProblemName(LoadLibraryA(library), problemId, buffer, nullptr, nullptr);
}
