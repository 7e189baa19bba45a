#include "integration/mwshlext/verb_table.h"

#include "support/command_line.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"

namespace mw::verbs {
namespace {

constexpr int kEnableMissing = 786;
constexpr size_t kLongestMenuText = 619;
constexpr char kVerbKey[] = R"(\shell\Mendwell)";

struct Target {
  HKEY root;
  std::string key;       // empty for an extension that has no class
  bool foreign = false;  // the extension's default value is another program's data of another type than a text
};

Target TargetOf(const std::string& section) {
  if (EqualNoCase(section, "Network")) {
    return {HKEY_LOCAL_MACHINE, R"(SOFTWARE\Classes\CLSID\{208D2C60-3AEA-1069-A2D7-08002B30309D})"};
  }
  if (EqualNoCase(section, "MyComputer")) {
    return {HKEY_LOCAL_MACHINE, R"(SOFTWARE\Classes\CLSID\{20D04FE0-3AEA-1069-A2D8-08002B30309D})"};
  }
  const auto key = RegKey::Open(HKEY_CLASSES_ROOT, section);
  const auto value = key ? key->Value("") : std::nullopt;
  if (value && value->type != REG_SZ && value->type != REG_EXPAND_SZ) return {HKEY_CLASSES_ROOT, "", true};
  return {HKEY_CLASSES_ROOT, key ? key->String("").value_or("") : ""};
}

// The program ends with ".exe" or else at the first blank, and what follows are its arguments.
std::string CommandLineOf(const std::string& command) {
  constexpr std::string_view kExtension = ".exe";
  const size_t extension = FindNoCase(command + " ", ".exe ");
  const std::string program =
      command.substr(0, extension == std::string::npos ? command.find(' ') : extension + kExtension.size());
  return QuoteIfNeeded(JoinPath(ModuleFolder(ThisModule()), program)) + command.substr(program.size());
}

VerbResult Register(const std::string& table, const std::string& section) {
  const std::string menuText = ReadIniString(table, section, "MenuString").substr(0, kLongestMenuText);
  const std::string command = ReadIniString(table, section, "Command");
  if (menuText.empty() || command.empty()) return VerbResult::BadTable;

  Target target = TargetOf(section);
  if (target.foreign) return VerbResult::NotWritten;
  if (target.key.empty()) {
    target.key = section.substr(1) + "file";
    if (!WriteRegString(HKEY_CLASSES_ROOT, section, "", target.key)) return VerbResult::NotWritten;
  }
  const bool written = WriteRegString(target.root, target.key + kVerbKey, "", menuText) &&
                       WriteRegString(target.root, target.key + kVerbKey + "\\command", "", CommandLineOf(command));
  return written ? VerbResult::Done : VerbResult::NotWritten;
}

void Remove(const std::string& section) {
  const Target target = TargetOf(section);
  if (!target.key.empty()) DeleteRegTree(target.root, target.key + kVerbKey);
}

std::vector<std::string> SectionsOf(const std::string& table) {
  std::string names(File::OpenForReading(table).Size().value_or(0) + 2, '\0');  // the names cannot outgrow the file
  GetPrivateProfileStringA(nullptr, nullptr, "", names.data(), names.size(), table.c_str());
  std::vector<std::string> sections;
  for (const char* name = names.c_str(); *name; name += sections.back().size() + 1) sections.emplace_back(name);
  return sections;
}

}  // namespace

VerbResult WalkTable(Mode mode, bool* othersKept) {
  const std::string table = JoinPath(ModuleFolder(ThisModule()), "mwshlext.db1");
  const auto sections = SectionsOf(table);
  if (sections.empty()) return VerbResult::BadTable;
  bool refused = false;
  for (const auto& section : sections) {
    const UINT enable = GetPrivateProfileIntA(section.c_str(), "Enable", kEnableMissing, table.c_str());
    if (enable > 1) return VerbResult::BadEnable;
    if (mode == Mode::RemoveAll || (mode == Mode::RemoveDisabled && !enable)) Remove(section);
    if (mode != Mode::Register || !enable) continue;
    if (TargetOf(section).foreign) {
      refused = true;
      continue;
    }
    if (const VerbResult result = Register(table, section); result != VerbResult::Done) return result;
  }
  if (othersKept) *othersKept = refused;
  return refused ? VerbResult::NotWritten : VerbResult::Done;
}

}  // namespace mw::verbs
