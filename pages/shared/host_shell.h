// Calling the host's shell: its commands, its status area and navigation. Without a host these do nothing.
#pragma once

#include <string_view>

#include "interfaces/halostage.h"

struct IBindStatusCallback;

namespace mw {

// The window that holds the host's shell; NULL when the process has no host.
HWND FindHostWindow();

// One of the commands of interfaces/halostage.h.
void SendHostCommand(LONG command);

void SetHostStatus(std::string_view text, int percent);

// Ends the busy display and empties the status area.
void ResetHostStatus();

// Asks the page's shell for the page at `url`, in the page's default frame unless `targetFrame` names another. A page
// without a shell uses the system's hyperlink navigation, which alone heeds the other arguments.
HRESULT NavigateHost(HWND page, BSTR url, LPCWSTR location = nullptr, BSTR targetFrame = nullptr,
                     IUnknown* outer = nullptr, IBindCtx* bindContext = nullptr,
                     IBindStatusCallback* callback = nullptr);

// The same for an ANSI page name, such as "Problems.htm".
HRESULT NavigateHost(HWND page, std::string_view url);

}  // namespace mw
