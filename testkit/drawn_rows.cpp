#include "testkit/drawn_rows.h"

#include "support/system.h"
#include "support/text.h"
#include "support/window.h"
#include "testkit/faults.h"

namespace mw::test {
namespace {

std::vector<std::string> parts;

int WINAPI NoteText(HDC dc, const char* text, int length, RECT* area, UINT format) {
  if (!(format & DT_CALCRECT)) parts.push_back(length < 0 ? text : std::string(text, length));
  return SystemCall<decltype(DrawTextA)>("user32.dll", "DrawTextA")(dc, text, length, area, format);
}

HBITMAP WINAPI NoteBitmap(HINSTANCE module, const char* name) {
  parts.push_back(Format("#%u", reinterpret_cast<UINT>(name)));
  return SystemCall<decltype(LoadBitmapA)>("user32.dll", "LoadBitmapA")(module, name);
}

// A patch needs some module to import the call, and a list without pictures does not.
[[maybe_unused, gnu::used]] HBITMAP ImportLoadBitmap() { return LoadBitmapA(nullptr, nullptr); }

}  // namespace

std::vector<std::string> DrawnRows(const Window& list) {
  const ImportPatch texts("DrawTextA", NoteText);
  const ImportPatch bitmaps("LoadBitmapA", NoteBitmap);
  const WindowDc dc(list.Get());
  std::vector<std::string> rows;
  for (UINT index = 0, count = list.Send(LB_GETCOUNT); index < count; ++index) {
    DRAWITEMSTRUCT item = {.CtlType = ODT_LISTBOX,
                           .itemID = index,
                           .itemAction = ODA_DRAWENTIRE,
                           .hwndItem = list.Get(),
                           .hDC = dc.Get(),
                           .itemData = static_cast<ULONG_PTR>(list.Send(LB_GETITEMDATA, index))};
    list.Send(LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item.rcItem));
    parts.clear();
    SendMessageA(GetParent(list.Get()), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    rows.push_back(Join(parts, "|"));
  }
  return rows;
}

}  // namespace mw::test
