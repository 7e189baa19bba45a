// The unzip library, over the suite's own archive engine.
#include <string>

#include "interfaces/dunzip32.h"
#include "support/file.h"
#include "support/handle.h"
#include "support/system.h"
#include "support/text.h"
#include "undo/archive/et4.h"

namespace {

// The switches have decided what is overwritten before the engine asks. An entry with a fault, or one that cannot be
// a file in the destination, is skipped by the engine, named here, and shows in the result.
int16_t WINAPI Answer(CPrintRecord record) {
  if (record.kind == archive::RecordKind::Notice) {
    OutputDebugStringA(mw::Format("DUNZIP32: %s: error %d\n", record.itemName, record.code).c_str());
  }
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
  return Et4QUnZip(command.zipPath, command.destination, command.members, switches.c_str());
}

}  // namespace

int WINAPI dunzip(UnzipCommand* command) {
  if (!command || command->size != sizeof *command || command->function != kUnzipExtract) return archive::kBadSwitch;
  if (!command->zipPath || !command->members || !command->destination) return archive::kNoFilesNamed;
  return mw::Guarded(archive::kOutOfMemory, [&] { return Extract(*command); });
}
