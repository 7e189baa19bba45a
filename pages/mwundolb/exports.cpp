// The two creators, and the problem log's narrower view of the list box.
#include <new>

#include "pages/mwundolb/undo_list_box.h"

namespace {

class ProblemLogListBox final : public MwProblemLogListBox {
 public:
  void Release() override { delete this; }
  int Create(HWND parent, mw::PageListCallback callback) override { return list_.Create(parent, callback); }
  int RemoveSelected() override { return list_.RemoveSelected(); }
  int IsEntrySelected() override { return list_.IsEntrySelected(); }
  int ResetContent() override { return list_.ResetContent(); }
  int Populate() override { return list_.Populate(); }

 private:
  UndoListBox list_{LogListMode::ProblemLog};
};

}  // namespace

MwUndoListBox* WINAPI CreateMwUndoListBox() { return new (std::nothrow) UndoListBox(LogListMode::Undo); }

MwProblemLogListBox* WINAPI CreateMwProblemLogListBox() { return new (std::nothrow) ProblemLogListBox; }
