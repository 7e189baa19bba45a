// Writes the solution page.
#include "pages/detailpage/solution_page.h"

#include <string>
#include <utility>

#include "pages/faultlist/faultlist.h"
#include "pages/shared/html_text.h"
#include "pages/shared/trace.h"
#include "problems/model/asking.h"
#include "support/file.h"
#include "support/path.h"
#include "support/text.h"

using mw::EscapeHtml;
using mw::TraceFailure;

namespace {

constexpr char kHead[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3O//DTD W3 HTML 2.0//EN\">\n"
    "<HTML>\n\n<HEAD>\n<TITLE>\nMendwell Problem Solution\n</TITLE>\n</HEAD>\n\n"
    "<BODY>\n<CENTER><H1>\nMendwell Problem Solution\n</H1></CENTER>\n<HR>\n<P><H3>";

bool AppendCause(std::string& html, MwProblemCause& cause) {
  const auto solutions = AskList<MwSolution>(cause, &MwProblemCause::GetSolutions);
  if (!solutions) return TraceFailure("[DetailPage] MwProblemCause.ProblemSolutions failed");
  bool hasHeading = false;
  int number = 0;
  for (MwSolution* solution : *solutions) {
    ++number;
    int id = 0;
    if (!solution->GetId(&id) || !cause.HasSolution(id)) continue;
    if (!std::exchange(hasHeading, true)) {
      const auto heading = AskText(cause, &MwProblemCause::GetText);
      if (!heading) return TraceFailure("[DetailPage] MwProblemCause.CauseDescription");
      html += "<H4>\n" + EscapeHtml(*heading) + "\n</H4>\n";
    }
    const auto text = AskText(*solution, &MwSolution::GetText);
    if (!text) continue;
    html += mw::Format("<BLOCKQUOTE>\n<H5>\nSolution %d\n</H5>\n", number);
    html += EscapeHtml(*text) + "\n</BLOCKQUOTE>\n";
  }
  return true;
}

bool AppendProblem(std::string& html, MwProblem* problem) {
  char description[kProblemTextSize];
  if (!GetProblemTitleAndDescription(problem, description)) {
    return TraceFailure("[DetailPage] GetProblemTitleAndDescription failed.");
  }
  html += EscapeHtml(description) + "\n</H3>\n";

  const auto causes = AskList<MwProblemCause>(*problem, &MwProblem::GetCauses);
  if (!causes) return TraceFailure("[DetailPage] MwProblem.ProblemCauses failed.");
  for (MwProblemCause* cause : *causes) {
    if (cause->IsShown() && !AppendCause(html, *cause)) return false;
  }
  return true;
}

}  // namespace

void WriteSolutionPage(MwProblem* problem) {
  std::string html = kHead;
  if (AppendProblem(html, problem)) html += "</BODY></HTML>";

  const std::string folder = mw::TempFolder();
  char path[MAX_PATH];
  if (!GetTempFileNameA(folder.empty() ? "\\" : folder.c_str(), "DLT", 0, path) ||
      !mw::File::Create(path).Write(mw::ReplaceAll(html, "\n", "\r\n"))) {
    mw::Log("[DetailPage] Could not write the solution page.");
  }
}
