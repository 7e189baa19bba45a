// The index of the PC maker's manuals.
#include "pages/mwoldoc/manual_index.h"

#include <algorithm>

#include "pages/mwoldoc/generated_page.h"
#include "pages/shared/host_shell.h"
#include "pages/shared/html_text.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace mw {
namespace {

constexpr size_t kLongestBodyColor = 99;
constexpr int kLeftMargin = 80;
constexpr int kTopMargin = 30;

std::vector<std::string> ManualFolders(const std::string& root) {
  std::vector<std::string> names;
  for (const FolderEntry& entry : ListFolder(root, "*.*")) {
    if (entry.attributes == FILE_ATTRIBUTE_DIRECTORY && !entry.name.starts_with('.')) names.push_back(entry.name);
  }
  std::ranges::stable_sort(names, LessNoCase());
  return names;
}

std::string ManualLinks(const std::string& root) {
  std::string links;
  for (const std::string& name : ManualFolders(root)) {
    const std::string folder = JoinPath(root, name);
    const std::vector<FolderEntry> frontPages = ListFolder(folder, "*frame*.htm");
    if (frontPages.empty()) continue;
    const std::string target = EscapeHtml(JoinPath(folder, frontPages.front().name));
    links += Format("\r\n<BR><A HREF=\"%s\">%s</BR>", target.c_str(), EscapeHtml(name).c_str());
  }
  return links;
}

std::string BodyTag() {
  const std::string color = ReadIniString(JoinPath(CurrentFolder(), "mwadvhtm.ini"), "OBJECT", "BodyColor", "#a4bCe4");
  return Format("<BODY BGCOLOR=\"%s\" BGPROPERTIES=FIXED BACKGROUND=\"%s\" LEFTMARGIN=%d TOPMARGIN=%d>\r\n\r\n",
                color.substr(0, kLongestBodyColor).c_str(), "..\\Images\\Desktop\\TLBack.gif", kLeftMargin, kTopMargin);
}

}  // namespace

void ShowManualIndex(HWND page) {
  const std::string links = ManualLinks(JoinPath(CurrentFolder(), "TLDocs"));
  const std::string pages = JoinPath(ModuleFolder(ThisModule()), "Html\\Pages");
  const std::string index = JoinPath(pages, "mwTLDocs.htm");
  RemoveFile(index);
  WriteGeneratedPage(index, BodyTag() + (links.empty() ? "The Tolvane manual is not found in your system." : links));
  NavigateHost(page, JoinPath(pages, "mwTLFrm.htm"));
}

}  // namespace mw
