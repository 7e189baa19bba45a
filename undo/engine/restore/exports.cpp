// The IRESTLIB_ exports.
#include "support/system.h"
#include "support/text.h"
#include "undo/engine/analysis/analysis.h"
#include "undo/engine/details/details_dialog.h"
#include "undo/engine/restore/restore.h"
#include "undo/engine/restore/undo_archive.h"

using undo::RestoreSession;

BOOL WINAPI IRESTLIB_GetArchiveInfo(const char* archivePath, ArchiveHeader* header) {
  if (archivePath == nullptr || header == nullptr) return FALSE;
  return mw::Guarded(false, [&] { return undo::ReadArchiveHeader(archivePath, *header); });
}

DWORD WINAPI IRESTLIB_SetArchiveDescription(const char* archivePath, const char* description) {
  if (archivePath == nullptr) return IRESTLIB_ERR_NO_ARCHIVE;
  return mw::Guarded(IRESTLIB_ERR_FAILED,
                     [&] { return undo::SetArchiveDescription(archivePath, mw::TextOf(description)); });
}

DWORD WINAPI IRESTLIB_AnalyzeArchive(RestoreRequest* request, RestoreContext** handle) {
  RestoreSession& session = RestoreSession::Instance();
  if (request == nullptr || handle == nullptr || request->archivePath[0] == '\0' || session.IsOpen()) {
    return IRESTLIB_ERR_FAILED;
  }
  const DWORD result = mw::Guarded(IRESTLIB_ERR_FAILED, [&] {
    return session.Open(*request) ? undo::Analyze(session, request->highestRisk) : IRESTLIB_ERR_FAILED;
  });
  session.Send(IRESTLIB_MSG_ANALYSIS_END, session.analysedCount);
  if (result != IRESTLIB_OK) session.Close();
  *handle = result == IRESTLIB_OK ? &session.context : nullptr;
  return result;
}

DWORD WINAPI IRESTLIB_ShowDetailsDlg(HWND parent, RestoreContext* handle) {
  RestoreSession* session = RestoreSession::Of(handle);
  if (session == nullptr || !session->IsOpen()) return IRESTLIB_DETAILS_BAD_HANDLE;
  const bool answered = mw::Guarded(false, [&] { return undo::ShowDetails(parent, *session); });
  return answered ? IRESTLIB_DETAILS_ANSWERED : IRESTLIB_DETAILS_DISMISSED;
}

DWORD WINAPI IRESTLIB_Begin(RestoreContext* handle, ArchiveHeader* header) {
  RestoreSession* session = RestoreSession::Of(handle);
  if (session == nullptr || header == nullptr) return 0;
  const auto restore = [&] {
    undo::Restore(*session, header->counters);
    return true;
  };
  if (!session->IsOpen() || !mw::Guarded(false, restore)) ++header->counters.failures;
  return 0;
}

BOOL WINAPI IRESTLIB_CloseHandle(RestoreContext* handle) {
  RestoreSession* session = RestoreSession::Of(handle);
  if (session != nullptr) mw::Guarded([&] { session->Close(); });
  return session != nullptr;
}
