// The library's start, and the exports that tell of the application: names, folders, settings and message boxes.
#include "common/mw_tcs32/application.h"
#include "common/mw_tcs32/mw_tcs32.h"
#include "common/mw_tcs32/resource.h"
#include "support/suite.h"
#include "support/system.h"

namespace {

constexpr int kMessageSize = 520;

std::optional<mw::tcs::Application> application;

const char* ProfileThatHas(const char* section, const char* key) {
  char probe[kMessageSize];
  const bool hasValue = GetPrivateProfileStringA(section, key, "", probe, sizeof probe, mw::kSuiteIniFile) > 0;
  return hasValue ? mw::kSuiteIniFile : mw_tcsDb0FileName();
}

// Allocates nothing, because it is also how the lack of memory is told.
BOOL ShowStockBox(HWND owner, UINT id, const char* detail, UINT icon) {
  char format[kMessageSize];
  if (!mw_tcsLoadString(nullptr, mw::ThisModule(), id, format, sizeof format)) return FALSE;
  char text[kMessageSize] = {};
  _snprintf(text, sizeof text - 1, format, detail ? detail : "");
  MessageBoxA(owner, text, mw_tcsAppName(), icon | MB_SETFOREGROUND);
  return FALSE;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  application = mw::Guarded(std::nullopt, mw::tcs::Application::Discover);
  return application.has_value();
}

const char* WINAPI mw_tcsAppName() { return application->displayName.c_str(); }
const char* WINAPI mw_tcsProductName() { return application->displayName.c_str(); }
const char* WINAPI mw_tcsMessageTitle() { return application->messageTitle.c_str(); }
const char* WINAPI mw_tcsQuestionTitle() { return application->questionTitle.c_str(); }
const char* WINAPI mw_tcsStopTitle() { return application->stopTitle.c_str(); }
const char* WINAPI mw_tcsInternalErrorTitle() { return application->internalErrorTitle.c_str(); }
const char* WINAPI mw_tcsModuleDirectory() { return application->moduleFolder.c_str(); }
const char* WINAPI mw_tcsWindowsDirectory() { return application->windowsFolder.c_str(); }
const char* WINAPI mw_tcsSystemDirectory() { return application->systemFolder.c_str(); }
const char* WINAPI mw_tcsDb0FileName() { return application->defaultsProfile.c_str(); }
const char* WINAPI mw_tcsIniFileName() { return mw::kSuiteIniFile; }

HICON WINAPI mw_tcsGetApplIcon() {
  // The system loads it once, and frees it with the module.
  return LoadIconA(mw::ThisModule(), MAKEINTRESOURCEA(IDI_APPLICATION_ICON));
}

UINT WINAPI mw_tcsReadMendwellProfileInt(const char* section, const char* key, int fallback) {
  return GetPrivateProfileIntA(section, key, fallback, ProfileThatHas(section, key));
}

DWORD WINAPI mw_tcsReadMendwellProfileString(const char* section, const char* key, const char* fallback, char* buffer,
                                             DWORD size) {
  return GetPrivateProfileStringA(section, key, fallback ? fallback : "", buffer, size, ProfileThatHas(section, key));
}

BOOL WINAPI mw_tcsFailedMalloc(HWND owner) { return ShowStockBox(owner, IDS_OUT_OF_MEMORY, nullptr, MB_ICONERROR); }

BOOL WINAPI mw_tcsFailToWriteFile(HWND owner, const char* path) {
  return ShowStockBox(owner, IDS_CANNOT_WRITE, path, MB_ICONINFORMATION);
}

char* WINAPI mw_tcsLoadString(HWND /*ignored*/, HMODULE module, UINT id, char* buffer, int size) {
  if (!buffer || size <= 0) return nullptr;
  if (LoadStringA(module, id, buffer, size) > 0) return buffer;
  buffer[0] = '\0';
  return nullptr;
}

const char* WINAPI mw_tcsGetMessageString(HWND /*ignored*/, HMODULE module, UINT id) {
  static char message[kMessageSize];
  mw_tcsLoadString(nullptr, module, id, message, sizeof message);
  return message;
}
