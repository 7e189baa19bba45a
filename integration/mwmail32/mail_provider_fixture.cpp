// A mail system that writes what it is asked into C:\Work\mail.txt. It knows no profile "stranger" and no "nobody".
#include <windows.h>

#include <mapi.h>

#include "support/file.h"
#include "support/text.h"

namespace {

constexpr char kRecord[] = "C:\\Work\\mail.txt";
constexpr LHANDLE kSession = 77;

void Note(const std::string& line) { mw::SaveFile(kRecord, mw::ReadWholeFile(kRecord).value_or("") + line + "\n"); }

}  // namespace

extern "C" ULONG WINAPI Logon(ULONG_PTR, char* profile, char* password, FLAGS flags, ULONG, LHANDLE* session) {
  Note(mw::Format("logon %s %s %lu", profile, password ? password : "-", flags));
  *session = kSession;
  return mw::TextOf(profile) == "stranger" ? MAPI_E_LOGIN_FAILURE : SUCCESS_SUCCESS;
}

extern "C" ULONG WINAPI Send(LHANDLE session, ULONG_PTR, MapiMessage* message, FLAGS, ULONG) {
  Note(mw::Format("send %lu %s|%s|%s|%s", session, message->lpRecips->lpszName, message->lpszSubject,
                  message->lpszNoteText, message->nFileCount ? message->lpFiles->lpszPathName : ""));
  return mw::TextOf(message->lpRecips->lpszName) == "nobody" ? MAPI_E_UNKNOWN_RECIPIENT : SUCCESS_SUCCESS;
}

extern "C" ULONG WINAPI Logoff(LHANDLE session, ULONG_PTR, FLAGS, ULONG) {
  Note(mw::Format("logoff %lu", session));
  return SUCCESS_SUCCESS;
}
