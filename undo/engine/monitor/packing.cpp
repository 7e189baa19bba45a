// The archive engine's hook has no context, so what it needs is kept in globals that the zip lock guards.
#include "undo/engine/monitor/packing.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <set>

#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "undo/archive/et4.h"
#include "undo/engine/store/archive_header.h"

namespace undo {
namespace {

// Move the files in, the read-only, hidden and system ones too, under their own names: outside long-name mode the
// archive engine would store "vsundo.hdr" as "VSUNDO.HDR".
constexpr char kPackSwitches[] = "-A -.R -M -WHS -.LR";

mw::CriticalSection zipLock;
const Session* packingSession = nullptr;
DWORD highestMember = 0;

// Holds the zip lock, with the engine reporting to `hook`.
class HookedEngine {
 public:
  explicit HookedEngine(CPrintHook hook) : lock_(zipLock) { Install(hook); }
  ~HookedEngine() { Install(nullptr); }

 private:
  static void Install(CPrintHook hook) {
    Et4SetDoEvents(hook != nullptr);
    Et4SetCPrint(hook != nullptr);
    Et4CPrintHook(hook);
  }

  mw::Lock lock_;
};

std::optional<DWORD> BackupNumberOf(std::string_view name) {
  DWORD number = 0;
  const auto [end, error] = std::from_chars(name.begin(), name.end(), number);
  return error == std::errc() && end == name.end() ? std::optional(number) : std::nullopt;
}

int16_t WINAPI NoteHighestMember(CPrintRecord record) {
  highestMember = std::max(highestMember, BackupNumberOf(record.itemName).value_or(0));
  return archive::kAnswerOk;
}

int16_t WINAPI ReportPacking(CPrintRecord record) {
  if (record.kind == archive::RecordKind::Progress && record.operation == archive::Operation::Zipping) {
    ExtendedCPrintInfo progress{};
    Et4ExtendedCPrintInfo(sizeof progress, &progress);
    const DWORD percent = 100 - ArchivePercentLeft(progress.bytesInAll, progress.bytesDone);
    if (packingSession->Send(IMON_EVT_ZIPPERCENT, percent, 0, record.itemName) == 0) ArchiveRequestAbort();
  }
  return archive::kAnswerOk;
}

// The engine has no listing, but a test run names every member. One that is damaged does not hinder appending.
int16_t FindHighestMember(const char* archivePath, DWORD& highest) {
  const HookedEngine engine(NoteHighestMember);
  highestMember = 0;
  const int16_t result = Et4QUnZip(archivePath, nullptr, "*", "-T");
  highest = highestMember;
  return result == archive::kItemsSkipped ? archive::kOk : result;
}

}  // namespace

int16_t ExtractMember(const Session& session, const char* member) {
  const mw::Lock lock(zipLock);
  return Et4QUnZip(session.params.archive, session.params.tempFolder, member, nullptr);
}

int16_t RenumberSavedVersions(const Session& session, DWORD& shift) {
  DWORD highest = 0;
  if (const int16_t error = FindHighestMember(session.params.archive, highest)) return error;
  shift = highest + 1;

  // The highest goes first, so that each new name is free.
  std::set<DWORD, std::greater<>> numbers;
  for (const mw::FolderEntry& entry : mw::ListFolder(session.WorkFolder())) {
    if (const auto number = BackupNumberOf(entry.name)) numbers.insert(*number);
  }
  for (const DWORD number : numbers) {
    const std::string from = session.WorkFile(BackupMemberName(number));
    const std::string to = session.WorkFile(BackupMemberName(number + shift));
    if (!MoveFileA(from.c_str(), to.c_str())) return archive::kAccessDenied;
  }
  return archive::kOk;
}

int16_t PackWorkFolder(const Session& session) {
  const std::string files = "\"" + mw::ShortPath(session.WorkFolder()) + "\\*.*\"";
  const HookedEngine engine(ReportPacking);
  packingSession = &session;
  HANDLE handle = INVALID_HANDLE_VALUE;
  int16_t result = Et4ZipOpen(session.params.archive, archive::kOpenOrCreate, &handle);
  if (result == archive::kOk) {
    result = Et4Zip(&handle, files.c_str(), nullptr, kPackSwitches);
    Et4ZipClose(&handle);
  }
  packingSession = nullptr;
  return result;
}

}  // namespace undo
