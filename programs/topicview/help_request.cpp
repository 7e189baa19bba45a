// The two forms of the command line, and the search for the help file.
#include "programs/topicview/help_request.h"

#include <algorithm>
#include <vector>

#include "common/mwreg32/mwreg32.h"
#include "support/file.h"
#include "support/path.h"
#include "support/suite.h"
#include "support/text.h"

namespace topicview {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr size_t kTopicPrefixLength = 4;  // as in "IDH_"

// Removes the text up to the next blank, and that blank, from `rest`.
std::string TakeWord(std::string_view& rest) {
  std::string word(rest.substr(0, rest.find(' ')));
  rest.remove_prefix(std::min(word.size() + 1, rest.size()));
  return word;
}

std::string TakeToken(std::string_view& rest) {
  rest = mw::TrimLeft(rest, kBlanks);
  return std::string(mw::TrimRight(TakeWord(rest), kBlanks));
}

std::optional<HelpRequest> ParseStemForm(std::string_view rest) {
  const std::string stem = TakeToken(rest);
  const std::string topic = TakeToken(rest);
  const std::string suffix = TakeToken(rest);
  if (topic.empty() || suffix.empty()) return std::nullopt;
  return HelpRequest{stem + suffix + ".HLP", topic};
}

HelpRequest ParseNameForm(std::string_view rest) {
  const std::string name = TakeWord(rest);
  rest.remove_prefix(std::min(kTopicPrefixLength, rest.size()));
  const std::string topic(mw::TrimLeft(TakeWord(rest), "0"));
  return {std::string(rest) + name + ".HLP", topic};
}

std::optional<std::string> InstalledFolder(const char* name) {
  char folder[MAX_PATH] = "";
  DWORD type = REG_SZ;
  if (!mwGetRegistryValue(HKEY_LOCAL_MACHINE, mw::kInstalledKey, name, &type, folder, sizeof folder)) {
    return std::nullopt;
  }
  return std::string(mw::FieldText(folder));
}

std::vector<std::string> ProductFolders(const std::string& programFolder) {
  std::vector<std::string> folders{programFolder};
  const auto installed = InstalledFolder("Mendwell Install Path");
  if (installed && installed->find(":\\") == 1) folders.push_back(*installed);

  const std::string onCd = InstalledFolder("Mendwell CD Program Path").value_or(".\\Mendwell");
  for (char letter = 'C'; letter <= 'Z'; ++letter) {
    const std::string root = mw::Format("%c:\\", letter);
    if (GetDriveTypeA(root.c_str()) == DRIVE_CDROM) folders.push_back(mw::JoinPath(root, mw::Trim(onCd, "\\")));
  }
  return folders;
}

}  // namespace

std::optional<HelpRequest> ParseRequest(std::string_view line) {
  if (line.starts_with("KP_")) return ParseStemForm(line);
  if (line.find(' ') == line.npos || line.find('_') == line.npos) return std::nullopt;
  return ParseNameForm(line);
}

std::string LocateHelpFile(const std::string& programFolder, const std::string& file) {
  for (const std::string& folder : ProductFolders(programFolder)) {
    std::string path = mw::JoinPath(folder, "Advisor\\" + file);
    if (mw::PathExists(path)) return path;
  }
  return mw::JoinPath(programFolder, file);
}

}  // namespace topicview
