// Opening and closing the archive that is to be undone.
#include "undo/engine/restore/restore_session.h"

#include <algorithm>

#include "support/text.h"
#include "undo/engine/library.h"
#include "undo/engine/store/open_files.h"

namespace undo {

RestoreSession& RestoreSession::Instance() {
  static RestoreSession session;
  return session;
}

RestoreSession* RestoreSession::Of(const RestoreContext* handle) {
  return handle == &Instance().context ? &Instance() : nullptr;
}

bool RestoreSession::Open(const RestoreRequest& request) {
  analysedCount = 0;
  context.module = LibraryModule();
  context.languageModule = LanguageModule();
  context.parent = request.parent;
  mw::CopyText(context.archivePath, mw::FieldText(request.archivePath));
  context.flags = request.flags;
  context.continuing = TRUE;
  context.message = {};
  context.callerValue = request.callerValue;
  context.callback = request.callback;

  const auto path = workFolder_.emplace(context.archivePath).Extract(kDifferenceMember);
  mw::CopyText(context.workFolder, workFolder_->Path());
  context.file = path ? AddOpenFile(DifFile::Open(*path)) : nullptr;
  return IsOpen();
}

void RestoreSession::Close() {
  CloseOpenFile(context.file);
  context.file = nullptr;
  context.continuing = FALSE;
  workFolder_.reset();
}

DifFile& RestoreSession::File() const { return *FindOpenFile(context.file); }

bool RestoreSession::Edit(const std::function<void(DifFile&)>& change) {
  const auto run = [&](DifFile& file) {
    change(file);
    return MAKEDIF_OK;
  };
  return EditOpenFile(&context.file, MAKEDIF_ERR_FAILED, run) == MAKEDIF_OK;
}

bool RestoreSession::Send(DWORD code, DWORD p1, const char* p3) {
  context.continuing = Continues() && Call(code, p1, p3) != 0;
  return Continues();
}

void RestoreSession::SendOutcome() { Call(Continues() ? IRESTLIB_MSG_DONE : IRESTLIB_MSG_CANCELLED, 0, nullptr); }

DWORD RestoreSession::Call(DWORD code, DWORD p1, const char* p3) {
  context.message = {code, context.callerValue, p1, 0, p3};
  return context.callback != nullptr ? context.callback(&context.message) : TRUE;
}

DWORD Percent(DWORD done, DWORD total) { return total == 0 ? 0 : std::min(done, total) * 100 / total; }

}  // namespace undo
