// Lists the ignored problems and reactivates the selected one.
#include "problems/fixes/mwlma32/browse_dialog.h"

#include <algorithm>
#include <string>

#include "common/mw_tcs32/mw_tcs32.h"
#include "interfaces/mwutil32.h"
#include "problems/fixes/dialog_position/dialog_position.h"
#include "problems/fixes/mwlma32/mwlma32.h"
#include "problems/fixes/mwlma32/resource.h"
#include "support/text.h"

namespace {

constexpr char kPositionKey[] = "MW_LMA";
constexpr char kBoxCaption[] = "MW98";

// Shows a text of the string table with `detail` in place of its "%s". Without the text there is no box, and 0.
int ShowBox(HWND owner, UINT textId, const std::string& detail, UINT style) {
  char text[512];
  if (!mw_tcsLoadString(owner, mw::ThisModule(), textId, text, sizeof text)) return 0;
  return MessageBoxA(owner, mw::ReplaceAll(text, "%s", detail).c_str(), kBoxCaption, style);
}

}  // namespace

bool BrowseDialog::OnInit() {
  MwItemList* entries = IgnoredEntries();
  if (!entries || !list_.Open(Item(IDC_ENTRIES), GetListFont(1))) {
    End(IDC_CLOSE);
    return true;
  }
  PlaceHeading(IDC_EXPIRATION_HEADING, list_.DisabledWidth());
  PlaceHeading(IDC_DESCRIPTION_HEADING, list_.DatesWidth());
  RestoreDialogPosition(Window(), kPositionKey);
  Fill(*entries);
  list_.Select(0);
  EnableItem(IDC_REACTIVATE, list_.Count() > 0);
  return true;
}

void BrowseDialog::OnCommand(int id, int notification) {
  if (id == IDC_REACTIVATE || (id == IDC_ENTRIES && notification == LBN_DBLCLK)) {
    Reactivate();
  } else if (id == IDC_CLOSE) {
    SaveDialogPosition(Window(), kPositionKey);
    End(IDC_CLOSE);
  }
}

// Moves a heading `offset` pixels to the right of the first.
void BrowseDialog::PlaceHeading(int id, int offset) {
  RECT first;
  GetWindowRect(Item(IDC_DISABLED_HEADING), &first);
  POINT place = {first.left + offset, first.top};
  ScreenToClient(Window(), &place);
  SetWindowPos(Item(id), nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void BrowseDialog::Fill(MwItemList& entries) {
  for (MwIgnoreEntry* entry : ItemsOf<MwIgnoreEntry>(entries)) {
    const std::optional<EntryTexts> texts = TextsOf(*entry);
    if (texts && list_.Add(*texts) < 0) {
      ShowBox(Window(), IDS_TOO_MANY_ENTRIES, "", MB_OK | MB_ICONINFORMATION);
      return;
    }
  }
}

void BrowseDialog::Reactivate() {
  const int index = list_.SelectedIndex();
  const EntryTexts* entry = list_.RowAt(index);
  if (!entry) return;
  const int answer = ShowBox(Window(), IDS_CONFIRM_REACTIVATE, entry->description,
                             MB_YESNOCANCEL | MB_ICONQUESTION | MB_SETFOREGROUND);
  if (answer == IDYES && lmaRemoveProblem(Window(), entry->id.c_str())) {
    list_.Remove(index);
    list_.Select(std::max(index - 1, 0));
  }
  SetFocus(list_.Window());
  EnableItem(IDC_REACTIVATE, list_.Count() > 0);
}
