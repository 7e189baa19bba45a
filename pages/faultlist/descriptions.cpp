// The texts of a problem and of a detail.
#include "pages/faultlist/faultlist.h"
#include "pages/shared/trace.h"
#include "support/system.h"
#include "support/text.h"

using mw::TraceFailure;

bool WINAPI GetProblemTitleAndDescription(MwProblem* problem, char* out) {
  return mw::Guarded(false, [&] {
    if (!problem) return TraceFailure("[FltLstBe] No problem passed in.");
    if (!out) return TraceFailure("[FltLstBe] No Problem title and description passed in.");
    char* title = nullptr;
    char* description = nullptr;
    problem->GetTitle(&title);
    if (!problem->GetDescription(&description))
      return TraceFailure("[FltLstBe] Could not get the problem description.");
    if (!description) return TraceFailure("[FltLstBe] No problem description.");

    mw::CopyText(out, kProblemTextSize, title && *title ? mw::Format("%s %s", title, description) : description);
    return true;
  });
}

bool WINAPI GetDetailDescription(MwProblemDetail* detail, char* out) {
  return mw::Guarded(false, [&] {
    if (!detail) return TraceFailure("[FltLstBe] No problem passed in.");
    if (!out) return TraceFailure("[FltLstBe] No detail description buffer passed in.");
    char* description = nullptr;
    if (!detail->GetDescription(&description)) return TraceFailure("[FltLstBe] Could not get the detail description.");
    if (!description) return TraceFailure("[FltLstBe] No detail description.");

    mw::CopyText(out, kProblemTextSize, description);
    return true;
  });
}
