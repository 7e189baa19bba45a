// The service manager's cancel flag, profile paths and command-line words.
#include "interfaces/mservice.h"

#include <atomic>

#include "interfaces/mwobjmgr.h"
#include "interfaces/mwutil32.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace {

std::atomic<bool> cancelRequested;
std::string unreadWords;
std::string currentWord;

}  // namespace

int WINAPI IsCancelRequested() { return cancelRequested; }

void WINAPI RequestCancel() { cancelRequested = true; }

void WINAPI ResetCancel() { cancelRequested = false; }

BOOL WINAPI UnregisterServiceByName(DWORD, const char* name) { return DlDeleteService(DlFindService(name)); }

const char* WINAPI GetFirstCommandWord(const char* line) {
  return mw::Guarded(nullptr, [&] {
    unreadWords = mw::TextOf(line);
    return GetNextCommandWord();
  });
}

const char* WINAPI GetNextCommandWord() {
  return mw::Guarded(nullptr, [] {
    unreadWords.erase(0, unreadWords.find_first_not_of(mw::kWhiteSpace));
    currentWord = unreadWords.substr(0, unreadWords.find_first_of(mw::kWhiteSpace));
    unreadWords.erase(0, currentWord.size());
    return currentWord.empty() ? nullptr : currentWord.c_str();
  });
}

const char* WINAPI GetProductProfilePath() { return GetSettingsIniPath(); }

BOOL WINAPI GetCorporateProfilePath(int, char* buffer, int size) {
  return mw::Guarded(false, [&] {
    const std::string usual = mw::JoinPath(mw::WindowsFolder(), "MWCORP.INI");
    const std::string path = mw::ReadIniString(GetProductProfilePath(), "Setup", "Corporate Profile", usual);
    return size > 0 && mw::CopyText(buffer, size, path);
  });
}
