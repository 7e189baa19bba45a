// The shortcut resolver.
#include "interfaces/agent_libraries.h"
#include "support/shortcut.h"
#include "support/text.h"

BOOL WINAPI GetShortCutPath(HWND /*owner*/, const char* shortcut, char* target, int size, DWORD, DWORD, DWORD) {
  if (!shortcut || size <= 0) return FALSE;
  return mw::Guarded(false, [&] {
    const mw::ComScope com;
    const auto path = mw::ShortcutTarget(shortcut, 0);
    return path && mw::CopyText(target, size, *path);
  });
}
