// The two messages, and sending one.
#include "integration/mwmail32/mapi.h"
#include "integration/mwmail32/mwmail32.h"
#include "integration/mwmail32/password.h"
#include "support/handle.h"
#include "support/system.h"
#include "support/text.h"

namespace mw::mail {
namespace {

// MAPI's structures are not const, but it only reads them.
char* Text(const char* text) { return const_cast<char*>(text); }

std::optional<LHANDLE> LogOn(const Mapi& mapi, const MailNotifyInfo& settings) {
  LHANDLE session = 0;
  const ULONG result = mapi.logon(0, Text(settings.profile), ClearPassword(TextOf(settings.password)).Get(),
                                  MAPI_NEW_SESSION, 0, &session);
  if (result == SUCCESS_SUCCESS) return session;
  DebugStep("in send_mapi_mail, logon failed", settings.profile, 0, result);
  return std::nullopt;
}

bool Send(const MailNotifyInfo* settings, MapiMessage message) {
  DebugStep("entered send_mapi_mail");
  if (!settings || !settings->mailSystem || !settings->profile || TextOf(settings->recipient).empty()) return false;
  DebugStep("Entered load_MAPI");
  DebugStep("in load_MAPI, MapiInfo not null");
  const auto mapi = Mapi::Load();
  if (!mapi) return false;
  DebugStep("in send_mapi_mail, parameters are valid");
  DebugStep("in send_mapi_mail, user info valid");
  const auto session = LogOn(*mapi, *settings);
  if (!session) return false;

  const ScopeExit logOff([&] { mapi->logoff(*session, 0, 0, 0); });

  // The mail system's own record of the recipient, which it knows how to reach.
  MapiRecipDesc* recipient = nullptr;
  const ULONG resolved = mapi->resolve(*session, 0, Text(settings->recipient), 0, 0, &recipient);
  const ScopeExit release([&] {
    if (recipient) mapi->freeBuffer(recipient);
  });
  if (resolved != SUCCESS_SUCCESS || !recipient) return false;

  recipient->ulRecipClass = MAPI_TO;
  message.nRecipCount = 1;
  message.lpRecips = recipient;
  const ULONG result = mapi->send(*session, 0, &message, 0, 0);
  DebugStep("in send_mapi_mail, send_mail returned", "", 0, result);
  return result == SUCCESS_SUCCESS;
}

}  // namespace
}  // namespace mw::mail

using namespace mw::mail;

BOOL WINAPI WWSendErrMsgByMail32(const MailNotifyInfo* settings, const char* message) {
  return mw::Guarded(false, [&] {
    DebugStep("Entered WWSendErrMsgByMail");
    return message &&
           Send(settings, {.lpszSubject = Text("Error detected by Mendwell"), .lpszNoteText = Text(message)});
  });
}

BOOL WINAPI WWSendErrLogByMail32(const MailNotifyInfo* settings, const char* logPath) {
  MapiFileDesc attachment{.lpszPathName = Text(logPath)};
  const MapiMessage message{.lpszSubject = Text("Mendwell Log File"),
                            .lpszNoteText = Text("Mendwell Error Log"),
                            .nFileCount = 1,
                            .lpFiles = &attachment};
  return logPath && mw::Guarded(false, [&] { return Send(settings, message); });
}
