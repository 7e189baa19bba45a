// Fills the engine's parameter block and follows its events.
#include "standins/instwatch/recording.h"

#include "interfaces/instwatch.h"
#include "standins/instwatch/resource.h"
#include "support/command_line.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace instwatch {
namespace {

mw::Handle NewEvent() { return mw::Handle(CreateEventA(nullptr, TRUE, FALSE, nullptr)); }

std::string FindProgram(std::string_view name) {
  char path[MAX_PATH];
  char* fileName = nullptr;
  const DWORD length = SearchPathA(nullptr, std::string(name).c_str(), ".exe", sizeof path, path, &fileName);
  return length > 0 && length < sizeof path && mw::IsFile(path) ? path : "";
}

// As CreateProcess does, an unquoted program is the shortest run of words that names a file.
std::pair<std::string, std::string_view> SplitOffProgram(std::string_view command) {
  command = mw::Trim(command);
  if (command.starts_with('"')) return {FindProgram(mw::SplitCommandLine(command).front()), mw::ArgumentsOf(command)};
  for (size_t end = 0; end < command.size();) {
    end = std::min(command.find(' ', end + 1), command.size());
    if (std::string path = FindProgram(command.substr(0, end)); !path.empty()) {
      return {path, mw::TrimLeft(command.substr(end))};
    }
  }
  return {};
}

// False when a text does not fit.
bool FillParams(const Options& options, MonitorParams& params) {
  // The user may have undone or deleted the first half of a setup before its second half runs. A commit that was killed
  // may have left the archive beside its path.
  mw::RecoverReplacement(options.archive);
  const bool appends = options.appends && mw::PathExists(options.archive);
  std::string archive = options.archive;
  if (options.appends && !appends) archive = mw::FolderOf(mw::FullPath(archive));
  if (archive.empty()) archive = mw::JoinPath(mw::ModuleFolder(nullptr), kDefaultArchiveFolder);

  params.callerModule = mw::ThisModule();
  params.processId = options.processId;
  params.flags = IMON_FLAG_REGSNAPSHOT | (appends ? IMON_FLAG_APPEND : 0) |
                 (options.watchesChildren ? IMON_FLAG_CLIENTMODE4 : 0) |
                 (options.recordsIniEntries ? IMON_FLAG_INICONTENT : 0);
  mw::CopyText(params.description, options.description.empty() ? options.command : options.description);
  if (options.processId != 0) return mw::CopyText(params.archive, archive);

  const auto [program, arguments] = SplitOffProgram(options.command);
  return mw::CopyText(params.archive, archive) && mw::CopyText(params.program, mw::QuoteIfNeeded(program)) &&
         mw::CopyText(params.arguments, arguments);
}

std::string ReasonFor(DWORD error) {
  if (error == IMON_ERR_PROGRAM) return mw::LoadText(IDS_NO_PROGRAM);
  if (error == IMON_ERR_ARCHIVE || error == IMON_ERR_TEMP_FOLDER) return mw::LoadText(IDS_BAD_ARCHIVE);
  return mw::Format(mw::LoadText(IDS_START_FAILED).c_str(), error);
}

}  // namespace

Recording::Recording(const Options& options, Progress progress)
    : options_(options), progress_(std::move(progress)), over_(NewEvent()), closed_(NewEvent()) {}

Outcome Recording::Run() {
  if (const std::string reason = Begin(); !reason.empty()) {
    outcome_.failure =
        mw::Format(mw::LoadText(IDS_NOT_WATCHED).c_str(), options_.ProgramName().c_str(), reason.c_str());
    return outcome_;
  }
  outcome_.wasWatched = true;
  Show(0, 0);
  WaitForSingleObject(over_.Get(), INFINITE);
  IMonitor_Stop(handle_);
  if (const DWORD error = IMonitor_PostProcess(handle_)) {
    outcome_.failure = mw::Format(mw::LoadText(IDS_PACKING_FAILED).c_str(), error, params_.archive);
    IMonitor_CloseHandle(handle_);
  }
  WaitForSingleObject(closed_.Get(), INFINITE);
  return outcome_;
}

// Returns why it failed, or nothing.
std::string Recording::Begin() {
  if (!FillParams(options_, params_)) return mw::LoadText(IDS_TOO_LONG);
  params_.callback = OnEvent;
  params_.callerValue = reinterpret_cast<DWORD>(this);
  MonitorHandle* handle = nullptr;
  const DWORD error = IMonitor_Begin(&params_, &handle);
  handle_ = handle;
  return error == IMON_OK ? "" : ReasonFor(error);
}

DWORD WINAPI Recording::OnEvent(ProgressMessage* message) {
  return mw::Guarded(TRUE, [&] { return reinterpret_cast<Recording*>(message->callerValue)->Handle(*message); });
}

DWORD Recording::Handle(const ProgressMessage& message) {
  switch (message.code) {
    case IMON_EVT_REGSNAP_PROGRESS:
      Show(outcome_.wasWatched ? IDS_STAGE_AFTER : IDS_STAGE_BEFORE, message.p1);
      // A stop before the start calls the whole run off.
      return outcome_.wasWatched || WaitForSingleObject(over_.Get(), 0) == WAIT_TIMEOUT;
    case IMON_EVT_OVER:
    case IMON_EVT_OVER_NOCHANGE:
      Stop();
      break;
    case IMON_EVT_CHECKPERCENT:
      Show(IDS_STAGE_CHECKING, message.p1);
      break;
    case IMON_EVT_ZIPPERCENT:
      Show(IDS_STAGE_PACKING, message.p1);
      break;
    case IMON_EVT_UNRECORDED:
      outcome_.unrecorded.emplace_back(message.p3);
      break;
    case IMON_EVT_ARCHIVED:
      if (message.p1 == 0) {
        outcome_.archive = params_.archive;
      } else {
        outcome_.failure = mw::Format(mw::LoadText(IDS_PACKING_FAILED).c_str(), message.p1, message.p3);
      }
      break;
    case IMON_EVT_CLOSED:
      SetEvent(closed_.Get());
      break;
  }
  return TRUE;
}

void Recording::Show(UINT stage, DWORD percent) {
  if (stage == stage_ && percent == percent_) return;
  stage_ = stage;
  percent_ = percent;
  progress_(stage, percent);
}

}  // namespace instwatch
