// Measuring bitmaps and drawing them with a transparent colour.
#include "interfaces/mwcore32.h"
#include "support/handle.h"
#include "support/window.h"

BOOL WINAPI GetBitmapSize(HBITMAP bitmap, int* width, int* height) {
  BITMAP facts = {};
  const bool known = bitmap && GetObjectA(bitmap, sizeof facts, &facts) != 0;
  if (width) *width = facts.bmWidth;
  if (height) *height = facts.bmHeight;
  return known;
}

BOOL WINAPI GetResourceBitmapSize(HINSTANCE module, UINT id, int* width, int* height) {
  const mw::Bitmap bitmap(LoadBitmapA(module, MAKEINTRESOURCEA(id)));
  return GetBitmapSize(bitmap.Get(), width, height);
}

BOOL WINAPI DrawTransparentBitmap(HDC dc, HBITMAP bitmap, int x, int y, COLORREF keyColor) {
  int width = 0;
  int height = 0;
  if (!GetBitmapSize(bitmap, &width, &height)) return FALSE;
  const mw::Bitmap mask(CreateBitmap(width, height, 1, 1, nullptr));
  const mw::CreatedDc pictureDc(CreateCompatibleDC(dc));
  const mw::CreatedDc maskDc(CreateCompatibleDC(dc));
  if (!mask || !pictureDc || !maskDc) return FALSE;
  const mw::Selection pictureSelected(pictureDc.Get(), bitmap);
  const mw::Selection maskSelected(maskDc.Get(), mask.Get());

  // A copy into one bit turns the source's background colour white and all else black.
  SetBkColor(pictureDc.Get(), keyColor);
  BitBlt(maskDc.Get(), 0, 0, width, height, pictureDc.Get(), 0, 0, SRCCOPY);

  // Where the mask is white the two inversions cancel out; where it is black only the second one remains.
  const COLORREF background = SetBkColor(dc, RGB(255, 255, 255));
  const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
  const bool drawn = BitBlt(dc, x, y, width, height, pictureDc.Get(), 0, 0, SRCINVERT) &&
                     BitBlt(dc, x, y, width, height, maskDc.Get(), 0, 0, SRCAND) &&
                     BitBlt(dc, x, y, width, height, pictureDc.Get(), 0, 0, SRCINVERT);
  SetBkColor(dc, background);
  SetTextColor(dc, text);
  return drawn;
}
