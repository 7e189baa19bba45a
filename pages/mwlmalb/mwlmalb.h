// mwlmalb: the page of ignored problems, and the list box that shows each with its dates and its description.
//
// The order of the slots is fixed. 0 means failure or "no", and is the answer when there is no list box or selection.
#pragma once

#include <windows.h>

#include "pages/shared/page.h"

// The property of the data window that holds the object.
inline constexpr char kLmaListProperty[] = "MW_LMA_LISTBOX";

class MwLmaListBox {
 public:
  // Destroys the object and leaves the data window as it was before.
  virtual void Release() = 0;
  // Once: makes an empty list box that fills the data window.
  virtual int Create(HWND parent, mw::PageListCallback callback) = 0;
  // Takes the selected problem off the ignore list, so that it is reported again. Its row stays.
  virtual int RemoveSelected() = 0;
  virtual int IsEntrySelected() = 0;
  virtual int ResetContent() = 0;
  // Adds the rows to those that are there, selects the first and calls the callback.
  virtual int Populate() = 0;

 protected:
  ~MwLmaListBox() = default;
};

// NULL when memory is short.
extern "C" MwLmaListBox* WINAPI CreateMwLmaListBox();
