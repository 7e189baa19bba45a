// An owner-drawn list box with rows of variable height, which takes over its parent's messages for as long as it lives.
//
//   class NoteList : public mw::RowList<Note> {
//     SIZE Measure(const Note& note, HDC dc, const RECT& client) override {
//       return mw::MeasureText(dc, NormalFont(), note.text, mw::WidthOf(client));
//     }
//     void Draw(const Note& note, const DRAWITEMSTRUCT& item) override {
//       mw::RowPainter(item, mw::RowColors::Of(item, mw::RowColors::Window())).Text(NormalFont(), note.text,
//       item.rcItem);
//     }
//   };
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <utility>

#include "support/handle.h"
#include "support/listbox/row_painter.h"
#include "support/listbox/subclass.h"

namespace mw {

struct ListBoxOptions {
  DWORD extraStyle = 0;              // such as LBS_MULTIPLESEL
  Subclass::Property property = {};  // set on the parent and on the list box
  bool whiteBackground = false;      // whatever the system's window colour
  bool focusRectangle = false;
};

// What does not depend on the type of the rows. Derive from RowList.
class ListBox {
 public:
  ListBox(const ListBox&) = delete;
  ListBox& operator=(const ListBox&) = delete;

  // Makes a list box that fills the parent's client area. False, with the parent as it was, also when there is one.
  bool Create(HWND parent, const ListBoxOptions& options = {});
  // The same for the list box of a dialog template.
  bool Adopt(HWND listBox, const ListBoxOptions& options = {});
  // Empties and destroys the list box, and leaves the parent as it was before.
  void Destroy();

  // Null before Create and once the windows are gone.
  HWND Window() const { return list_.Window(); }
  HWND Parent() const { return parent_.Window(); }

  int Count() const { return Send(LB_GETCOUNT); }
  // The first selected row, or -1.
  int SelectedIndex() const;
  // In a list of single selection.
  bool Select(int index) const { return Send(LB_SETCURSEL, index) != LB_ERR; }
  bool Remove(int index) const { return Send(LB_DELETESTRING, index) != LB_ERR; }
  void Clear() const { Send(LB_RESETCONTENT); }

  // Switch painting off while many rows are added; Redraw switches it on again and repaints the whole list.
  void SuspendDrawing() const { Send(WM_SETREDRAW, FALSE); }
  void Redraw() const;

  // LB_ERR without a list box.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

 protected:
  ListBox() = default;
  virtual ~ListBox() = default;

  HFONT NormalFont() const { return normalFont_.Get(); }
  HFONT BoldFont() const { return boldFont_.Get(); }

  // A notification of the list box, such as LBN_SELCHANGE, before the parent gets it. It may destroy this object.
  virtual void OnNotify(int /*code*/) {}
  // Sees the list box's own messages first; an answer keeps one from the list box.
  virtual std::optional<LRESULT> OnListMessage(UINT /*message*/, WPARAM, LPARAM) { return std::nullopt; }

  // The new row's index, or LB_ERR or LB_ERRSPACE.
  int AddData(void* row) const { return Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row)); }
  void* DataAt(int index) const;

 private:
  virtual SIZE MeasureData(void* row, HDC dc, const RECT& client) = 0;
  virtual void DrawData(void* row, const DRAWITEMSTRUCT& item) = 0;
  virtual void DeleteData(void* row) = 0;

  std::optional<LRESULT> OnParentMessage(UINT message, WPARAM wParam, LPARAM lParam);
  bool OnMeasure(MEASUREITEMSTRUCT& item);
  bool OnDraw(const DRAWITEMSTRUCT& item);
  bool OnDelete(const DELETEITEMSTRUCT& item);

  ListBoxOptions options_;
  Font normalFont_;
  Font boldFont_;
  Subclass parent_;
  Subclass list_;
};

// Owns its rows: the list box holds a row's address as item data, and the row is freed when its item is deleted.
template <class Row>
class RowList : public ListBox {
 public:
  // Appends the row and returns its index, or LB_ERR or LB_ERRSPACE.
  int Add(Row row) {
    auto owned = std::make_unique<Row>(std::move(row));
    const int index = AddData(owned.get());
    if (index >= 0) static_cast<void>(owned.release());  // the list box owns the row now
    return index;
  }

  // Null when there is no such row.
  Row* RowAt(int index) const { return static_cast<Row*>(DataAt(index)); }
  Row* SelectedRow() const { return RowAt(SelectedIndex()); }

 protected:
  ~RowList() override { Destroy(); }

  // `client` is the list box's client area less its scroll bar, whether that is shown yet or not. The system lets no
  // row be higher than 255 pixels.
  virtual SIZE Measure(const Row& row, HDC dc, const RECT& client) = 0;
  // Called when the row is to be drawn whole or its selection has changed.
  virtual void Draw(const Row& row, const DRAWITEMSTRUCT& item) = 0;

 private:
  SIZE MeasureData(void* row, HDC dc, const RECT& client) final { return Measure(*static_cast<Row*>(row), dc, client); }
  void DrawData(void* row, const DRAWITEMSTRUCT& item) final { Draw(*static_cast<Row*>(row), item); }
  void DeleteData(void* row) final { delete static_cast<Row*>(row); }
};

}  // namespace mw
