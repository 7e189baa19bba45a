// mwundolb: the list box that shows the log of fixes, each with its details and operations.
//
// The order of the slots is fixed. 0 means failure or "no", and is the answer when there is no list box or selection.
#pragma once

#include <windows.h>

#include "pages/shared/page.h"

// The property of the data window that holds the object.
inline constexpr char kUndoListProperty[] = "MW_UNDO_LISTBOX";

// Lists the fixes that take part in undo and redo, and shows which of them are in place.
class MwUndoListBox {
 public:
  // Destroys the object and leaves the data window as it was before.
  virtual void Release() = 0;
  // Once: makes an empty list box that fills the data window.
  virtual int Create(HWND parent, mw::PageListCallback callback) = 0;
  // These four work on an entry or on one of its details.
  virtual int UndoSelected() = 0;
  virtual int CanUndoSelected() = 0;
  virtual int RedoSelected() = 0;
  virtual int CanRedoSelected() = 0;
  // Takes the selected entry out of the log, but not yet out of the list.
  virtual int RemoveSelected() = 0;
  virtual int IsEntrySelected() = 0;
  virtual int ResetContent() = 0;
  // Adds the rows to those that are there, selects the first and calls the callback.
  virtual int Populate() = 0;

 protected:
  virtual ~MwUndoListBox() = default;
};

// Lists every fix. Its members are those of MwUndoListBox.
class MwProblemLogListBox {
 public:
  virtual void Release() = 0;
  virtual int Create(HWND parent, mw::PageListCallback callback) = 0;
  virtual int RemoveSelected() = 0;
  virtual int IsEntrySelected() = 0;
  virtual int ResetContent() = 0;
  virtual int Populate() = 0;

 protected:
  virtual ~MwProblemLogListBox() = default;
};

// Both are NULL when memory is short.
extern "C" {
MwUndoListBox* WINAPI CreateMwUndoListBox();
MwProblemLogListBox* WINAPI CreateMwProblemLogListBox();
}
