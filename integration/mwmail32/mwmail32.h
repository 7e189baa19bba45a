// Mails an error or a log file to an administrator, through Simple MAPI and without a window.
#pragma once

#include <windows.h>

struct MailNotifyInfo {
  const char* mailSystem;  // must be there, and is not otherwise used
  const char* profile;
  const char* password;  // scrambled (password.h); any other text means no password
  const char* recipient;
};
static_assert(sizeof(MailNotifyInfo) == 16);

extern "C" {

// Both answer whether the mail system has taken the message. The mail system resolves the recipient first: a name that
// it does not know, or the lack of a mail system, sends nothing.
BOOL WINAPI WWSendErrMsgByMail32(const MailNotifyInfo* settings, const char* message);
BOOL WINAPI WWSendErrLogByMail32(const MailNotifyInfo* settings, const char* logPath);
}
