// The unzip library, over the suite's own archive engine.
#include <string>

#include "interfaces/dunzip32.h"
#include "standins/dunzip32/zip_filter.h"
#include "support/file.h"
#include "support/handle.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"
#include "undo/archive/et4.h"

namespace {

// The switches have decided what is overwritten before the engine asks. An entry with a fault is skipped, and shows in
// the result.
int16_t WINAPI Answer(CPrintRecord record) {
  if (record.kind != archive::RecordKind::Question) return archive::kAnswerOk;
  return record.code == archive::kAskOverwrite ? archive::kAnswerYes : archive::kAnswerCancel;
}

int Extract(const UnzipCommand& command) {
  if (!mw::CreateFolders(command.destination)) return archive::kFolderFailed;
  std::string switches = command.keepFolders ? "-.L -D " : "-.L ";
  switches += !command.overwrite ? "-O-" : command.onlyOlder ? "-N" : "-O";

  Et4CPrintHook(Answer);
  Et4SetCPrint(TRUE);
  const mw::ScopeExit silence([] {
    Et4SetCPrint(FALSE);
    Et4CPrintHook(nullptr);
  });

  // An entry that cannot become a file would stop the whole extraction, so it is left out and named.
  const auto packed = mw::ReadWholeFile(command.zipPath);
  const auto filtered =
      packed ? zipfilter::DropEntries(*packed, command.destination, command.keepFolders) : std::nullopt;
  if (!filtered) return Et4QUnZip(command.zipPath, command.destination, command.members, switches.c_str());

  const std::string copy = mw::UnusedPath(mw::TempFolder(), ".zip");
  const mw::ScopeExit removeCopy([&] { mw::RemoveFile(copy); });
  if (!mw::SaveFile(copy, filtered->archive)) return archive::kWriteFailed;
  bool skipped = false;
  for (const std::string& name : filtered->names) {
    if (!zipfilter::Selects(command.members, name)) continue;
    OutputDebugStringA(mw::Format("DUNZIP32: skipped %s, which cannot be a file here\n", name.c_str()).c_str());
    skipped = true;
  }
  const int16_t result = Et4QUnZip(copy.c_str(), command.destination, command.members, switches.c_str());
  if (result == archive::kNothingToDo && skipped) return archive::kItemsSkipped;
  return result == archive::kOk && skipped ? archive::kItemsSkipped : result;
}

}  // namespace

int WINAPI dunzip(UnzipCommand* command) {
  if (!command || command->size != sizeof *command || command->function != kUnzipExtract) return archive::kBadSwitch;
  if (!command->zipPath || !command->members || !command->destination) return archive::kNoFilesNamed;
  return mw::Guarded(archive::kOutOfMemory, [&] { return Extract(*command); });
}
