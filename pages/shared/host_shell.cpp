// Calling the host's shell.
#include "pages/shared/host_shell.h"

#include "support/bstr.h"
#include "support/com.h"
#include "support/system.h"

namespace mw {
namespace {

constexpr DWORD kInternalJump = 1;  // HLNF_INTERNALJUMP

using HyperlinkNavigation = HRESULT WINAPI(LPCWSTR target, LPCWSTR location, LPCWSTR frame, IUnknown* outer,
                                           IBindCtx* bindContext, IBindStatusCallback* callback, DWORD flags,
                                           DWORD reserved);

// Null on a system without URL monikers. The library stays loaded, because a navigation outlasts its call.
HyperlinkNavigation* FindHyperlinkNavigation() {
  static const HMODULE library = LoadLibraryA("urlmon.dll");
  return FindExport<HyperlinkNavigation>(library, "HlinkSimpleNavigateToString");
}

IFrameShell* ShellOf(HWND window) {
  return IsWindow(window) ? static_cast<IFrameShell*>(GetPropA(window, halostage::kShellProperty)) : nullptr;
}

}  // namespace

HWND FindHostWindow() {
  constexpr DWORD kAnyLocalContext = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;
  ComPtr<IAppFrameLocator> locator;
  const HRESULT created =
      CoCreateInstance(CLSID_AppFrameLocator, nullptr, kAnyLocalContext, IID_IAppFrameLocator, locator.PutVoid());
  HWND window = nullptr;
  if (SUCCEEDED(created)) locator->GetFrameWindow(&window);
  return window;
}

void SendHostCommand(LONG command) {
  if (IFrameShell* shell = ShellOf(FindHostWindow())) shell->Command(command, VARIANT_TRUE);
}

void SetHostStatus(std::string_view text, int percent) {
  if (IFrameShell* shell = ShellOf(FindHostWindow())) shell->SetStatus(MakeBstr(text).Get(), percent);
}

void ResetHostStatus() {
  SendHostCommand(halostage::kEndBusy);
  SetHostStatus("", 0);
}

HRESULT NavigateHost(HWND page, BSTR url, LPCWSTR location, BSTR targetFrame, IUnknown* outer, IBindCtx* bindContext,
                     IBindStatusCallback* callback) {
  if (!url) return E_UNEXPECTED;

  Bstr defaultFrame;
  const auto* defaultName = static_cast<const char*>(GetPropA(page, halostage::kDefaultTargetProperty));
  if (!targetFrame && defaultName) {
    defaultFrame = MakeBstr(defaultName);
    targetFrame = defaultFrame.Get();
  }
  if (IFrameShell* shell = ShellOf(page)) return shell->Navigate(url, 0, targetFrame, 0, 0);

  if (!outer && IsWindow(page)) outer = static_cast<IUnknown*>(GetPropA(page, halostage::kOuterUnknownProperty));
  HyperlinkNavigation* navigate = FindHyperlinkNavigation();
  return navigate ? navigate(url, location, targetFrame, outer, bindContext, callback, kInternalJump, 0) : E_NOTIMPL;
}

HRESULT NavigateHost(HWND page, std::string_view url) { return NavigateHost(page, MakeBstr(url).Get()); }

}  // namespace mw
