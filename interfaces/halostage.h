// What Halostage, the host of the pages, offers: its window properties, its COM objects and its settings.
#pragma once

#include <windows.h>

#include <ole2.h>

#include <cstddef>

namespace mw::halostage {

// ---- Properties of a page window ----

// Followed by a control's name: the HWND of that control's placeholder window.
inline constexpr char kDataPropertyPrefix[] = "DLAFOCXData:";
inline constexpr size_t kMaxControlName = 51;
// IFrameShell*, not counted. The frame window has it too.
inline constexpr char kShellProperty[] = "DLAFOCXHUIShell";
// IFrameTitleBar*, not counted.
inline constexpr char kTitleBarProperty[] = "DLAFOCXHUIShellUI";
// The page's PageNotifyProc.
inline constexpr char kNotifyProcProperty[] = "DLAFOCXNotifyProc";
// const char*: the frame into which navigation goes by default.
inline constexpr char kDefaultTargetProperty[] = "DLAFOCXDefTargetFrame";
// IUnknown*, for hyperlink navigation from a page window that has no shell.
inline constexpr char kOuterUnknownProperty[] = "DLAFOCXPUnkOuter";
// PageAppData*.
inline constexpr char kAppDataProperty[] = "DLAFAppData";

// The record that the host lends to each page. The mail page keeps the frames of its dialogs in it.
struct PageAppData {
  DWORD reserved[4];
  HWND toFrame;
  HWND fromFrame;
  HWND bodyFrame;
  HWND subjectFrame;
};

// ---- Commands of IFrameShell::Command ----

inline constexpr LONG kBeginBusy = 1000;
inline constexpr LONG kEndBusy = 1001;
// Asks the page for its form body and posts it, as soon as the page's own call has returned.
inline constexpr LONG kSubmitForm = 5097;

// ---- States of a title-bar button ----

inline constexpr WORD kButtonEnabled = 0;
inline constexpr WORD kButtonDisabled = 1;

// ---- Finding and setting up the host ----

inline constexpr char kFrameWindowClass[] = "HalostageFrame";
// The children of the frame window.
inline constexpr int kTitleBarWindowId = 10;
inline constexpr int kPageWindowId = 11;
inline constexpr int kStatusTextId = 12;
inline constexpr int kProgressBarId = 13;
// dwData of the WM_COPYDATA that asks a running host for a page; the data is the page's path or name.
inline constexpr DWORD kShowPageRequest = 1;
// Below HKEY_LOCAL_MACHINE, followed by the application name: "DisplayName" and the addresses that forms go to.
inline constexpr char kApplicationsKey[] = "SOFTWARE\\Dynalith Inc\\Halostage\\Applications\\";
// Below HKEY_LOCAL_MACHINE: the key and value pairs that the launcher was given for the start page.
inline constexpr char kStartValuesKey[] = "SOFTWARE\\Dynalith Inc\\Mendwell\\CurrentVersion\\ShellExtCheck";

}  // namespace mw::halostage

inline constexpr CLSID CLSID_AppFrameLocator = {
    0x811A1829, 0x8FE8, 0x11D0, {0x82, 0xBE, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr IID IID_IAppFrameLocator = {
    0x811A1827, 0x8FE8, 0x11D0, {0x82, 0xBE, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

// A slot that keeps the later operations in their places; no page calls it.
#define HALOSTAGE_RESERVED_SLOT(number) \
  virtual HRESULT WINAPI Reserved##number() { return E_NOTIMPL; }

// The interface of the class AppFrameLocator, which can be created inside the host's process.
struct IAppFrameLocator : IUnknown {
  HALOSTAGE_RESERVED_SLOT(3)
  HALOSTAGE_RESERVED_SLOT(4)
  HALOSTAGE_RESERVED_SLOT(5)
  HALOSTAGE_RESERVED_SLOT(6)
  HALOSTAGE_RESERVED_SLOT(7)
  // Slot 8: the window that holds kShellProperty.
  virtual HRESULT WINAPI GetFrameWindow(HWND* window) = 0;
};

struct IFrameShell : IUnknown {
  HALOSTAGE_RESERVED_SLOT(3)
  HALOSTAGE_RESERVED_SLOT(4)
  HALOSTAGE_RESERVED_SLOT(5)
  HALOSTAGE_RESERVED_SLOT(6)
  HALOSTAGE_RESERVED_SLOT(7)
  HALOSTAGE_RESERVED_SLOT(8)
  HALOSTAGE_RESERVED_SLOT(9)
  HALOSTAGE_RESERVED_SLOT(10)
  HALOSTAGE_RESERVED_SLOT(11)
  HALOSTAGE_RESERVED_SLOT(12)
  HALOSTAGE_RESERVED_SLOT(13)
  HALOSTAGE_RESERVED_SLOT(14)
  HALOSTAGE_RESERVED_SLOT(15)
  HALOSTAGE_RESERVED_SLOT(16)
  HALOSTAGE_RESERVED_SLOT(17)
  HALOSTAGE_RESERVED_SLOT(18)
  // Slot 19: queues a change to the page at `url`, a path or a name in the html folder. The change is made once the
  // host is back in its own message loop, so a page is never unloaded inside one of its own calls. The unnamed
  // arguments are 0.
  virtual HRESULT WINAPI Navigate(BSTR url, LONG, BSTR targetFrame, LONG, LONG) = 0;
  HALOSTAGE_RESERVED_SLOT(20)
  HALOSTAGE_RESERVED_SLOT(21)
  HALOSTAGE_RESERVED_SLOT(22)
  HALOSTAGE_RESERVED_SLOT(23)
  HALOSTAGE_RESERVED_SLOT(24)
  HALOSTAGE_RESERVED_SLOT(25)
  // Slot 26: carries out one of the commands above. `execute` is VARIANT_TRUE.
  virtual HRESULT WINAPI Command(LONG command, VARIANT_BOOL execute) = 0;
  // Slot 27: shows the text and a percentage of 0 to 100 in the status area, at once.
  virtual HRESULT WINAPI SetStatus(BSTR text, LONG percent) = 0;
};

struct IFrameTitleBar : IUnknown {
  HALOSTAGE_RESERVED_SLOT(3)
  HALOSTAGE_RESERVED_SLOT(4)
  HALOSTAGE_RESERVED_SLOT(5)
  HALOSTAGE_RESERVED_SLOT(6)
  HALOSTAGE_RESERVED_SLOT(7)
  HALOSTAGE_RESERVED_SLOT(8)
  // Slot 9: the caller frees *ids with CoTaskMemFree.
  virtual HRESULT WINAPI GetButtonIds(WORD** ids, LONG* count) = 0;
  // Slots 10 and 11.
  virtual HRESULT WINAPI GetButtonState(WORD id, WORD* state) = 0;
  virtual HRESULT WINAPI SetButtonState(WORD id, WORD state) = 0;
};

#undef HALOSTAGE_RESERVED_SLOT
