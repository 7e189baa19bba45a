// The pictures in the rows of owner-drawn lists: bitmaps of the calling module, in which magenta is transparent.
#pragma once

#include <windows.h>

#include "interfaces/mwcore32.h"
#include "support/handle.h"
#include "support/system.h"

inline SIZE RowPictureSize(UINT id) {
  int width = 0;
  int height = 0;
  GetResourceBitmapSize(mw::ThisModule(), id, &width, &height);
  return {width, height};
}

// Returns the picture's width.
inline int DrawRowPicture(HDC dc, UINT id, int x, int y) {
  constexpr COLORREF kTransparent = RGB(255, 0, 255);
  const mw::Bitmap picture(LoadBitmapA(mw::ThisModule(), MAKEINTRESOURCEA(id)));
  int width = 0;
  int height = 0;
  if (GetBitmapSize(picture.Get(), &width, &height)) DrawTransparentBitmap(dc, picture.Get(), x, y, kTransparent);
  return width;
}
