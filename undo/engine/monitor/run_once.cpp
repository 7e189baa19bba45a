// Wraps a setup's after-restart commands.
#include "undo/engine/monitor/run_once.h"

#include <algorithm>

#include "interfaces/instwatch.h"
#include "support/command_line.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/text.h"
#include "undo/engine/util/checksum.h"
#include "undo/engine/util/path_text.h"
#include "undo/engine/util/registry_path.h"

namespace undo {
namespace {

constexpr char kRunOnceKey[] = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\RunOnce)";
constexpr char kValuePrefix[] = "(Mendwell EventUndo) MonitorOnce";
constexpr char kCommandFormat[] =
    R"(%s /launch="%s" /zip="%s" /automonitor /continue /description="%s" /monitorchildren /showicon /showprogress)";

bool HasValue(const mw::RegKey& key, const std::string& name) {
  return RegQueryValueExA(key.Get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

// A program that is not found from here, such as a bare "rundll32.exe", is left for Windows to look for.
std::string WithFullShortProgram(std::string command) {
  const std::string program = SplitCommand(command).program;
  if (mw::IsFile(program)) {
    const bool isQuoted = command.starts_with('"');
    const std::string path = mw::ShortPath(mw::FullPath(program));
    command.replace(isQuoted ? 1 : 0, program.size(), isQuoted ? path : mw::QuoteIfNeeded(path));
  }
  return command;
}

std::string WatchedCommand(const Session& session, const DifValueData& value) {
  // InstWatch finds the end of a switch by pairing the quotes inside it.
  std::string command(mw::FieldText(reinterpret_cast<const char*>(value.data), value.size));
  if (std::ranges::count(command, '"') % 2 != 0) command += '"';
  std::string description = session.params.description;
  std::ranges::replace(description, '"', '\'');
  return mw::Format(kCommandFormat, instwatch::kProgram, WithFullShortProgram(command).c_str(), session.params.archive,
                    description.c_str());
}

bool IsSetupCommand(const DifRecord& record) {
  const DifValueData& value = record.newData.value;
  return record.kind == MAKEDIF_TYPE_REGVALUE && (value.type == REG_SZ || value.type == REG_EXPAND_SZ) &&
         value.data != nullptr && !std::string_view(record.name).starts_with(kValuePrefix);
}

void Rewrite(const Session& session, const mw::RegKey& key, const DifRecord& setup, DWORD number, DifFile& main) {
  // Another installation may be waiting for the same restart.
  while (HasValue(key, kValuePrefix + std::to_string(number))) {
    ++number;
  }
  const std::string name = kValuePrefix + std::to_string(number);
  std::string command = WatchedCommand(session, setup.newData.value);
  const DWORD size = command.size() + 1;
  auto* bytes = reinterpret_cast<BYTE*>(command.data());
  const DWORD type = setup.newData.value.type;
  if (RegSetValueExA(key.Get(), name.c_str(), 0, type, bytes, size) != ERROR_SUCCESS) {
    session.ReportUnrecorded(std::string("What the command \"") + setup.name + "\" will do after the restart");
    return;
  }
  RegDeleteValueA(key.Get(), setup.name);

  Change added{MAKEDIF_STATE_ADDED};
  added.newData.value = {BlockChecksum(bytes, size), type, size, bytes};
  main.Add(0, RouteTo(MAKEDIF_TYPE_REGVALUE, kRunOnceKey, {}, name), added);
}

}  // namespace

void RewriteRunOnceCommands(const Session& session, DifFile& main) {
  const RegistryPath path = SplitRegistryPath(kRunOnceKey);
  const auto key = mw::RegKey::Open(path.root, path.subkey, KEY_QUERY_VALUE | KEY_SET_VALUE);
  const DifOffset runOnce = main.Find(MAKEDIF_TYPE_REGKEY, kRunOnceKey);
  if (!key || runOnce == 0) {
    return;
  }
  DWORD count = 0;
  for (const DifOffset node : main.Select(MAKEDIF_TYPE_REGKEY | MAKEDIF_TYPE_REGVALUE,
                                          MAKEDIF_STATE_ADDED | MAKEDIF_STATE_MODIFIED, runOnce)) {
    ++count;
    const StoredRecord record = main.Read(node);
    if (main.Parent(node) == runOnce && IsSetupCommand(record) && HasValue(*key, record.name)) {
      Rewrite(session, *key, record, count, main);
    }
  }
}

}  // namespace undo
