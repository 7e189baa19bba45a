// The Details dialog.
#include "undo/engine/details/details_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <unordered_map>

#include "support/handle.h"
#include "support/list_view.h"
#include "support/window.h"
#include "undo/engine/details/columns.h"
#include "undo/engine/details/linked_dialog.h"
#include "undo/engine/library.h"
#include "undo/engine/restore/record_view.h"
#include "undo/engine/util/dlutil.h"

namespace undo {
namespace {

constexpr INT_PTR kAnswered = 1;
constexpr INT_PTR kClosed = 0;
constexpr int kIconSize = 16;

// How a control follows the dialog's growth.
struct Anchor {
  int id;
  bool movesRight;
  bool movesDown;
  bool widens;
  bool deepens;
};
constexpr Anchor kAnchors[] = {
    {.id = IDC_DETAILS_LIST, .widens = true, .deepens = true},
    {.id = IDOK, .movesRight = true},
    {.id = IDCANCEL, .movesRight = true},
    {.id = IDC_DETAILS_LINKED, .movesRight = true},
    {.id = IDC_DETAILS_FRAME, .movesDown = true, .widens = true},
    {.id = IDC_DETAILS_EXPLANATION, .movesDown = true, .widens = true},
};

// One direction for all columns, kept from one dialog to the next.
bool sortsDescending = false;

struct SortOrder {
  struct Place {
    DWORD kind;
    Rank rank;
  };
  std::unordered_map<LPARAM, Place> places;
  bool reversed;
};

int CALLBACK CompareItems(LPARAM first, LPARAM second, LPARAM context) {
  auto& order = *reinterpret_cast<SortOrder*>(context);
  const SortOrder::Place& left = order.places[first];
  const SortOrder::Place& right = order.places[second];
  if (left.kind != right.kind) return left.kind < right.kind ? -1 : 1;
  if (left.rank == right.rank) return 0;
  return (left.rank < right.rank) != order.reversed ? -1 : 1;
}

void DestroyImages(HIMAGELIST images) { ImageList_Destroy(images); }

class DetailsDialog : public mw::Dialog {
 public:
  DetailsDialog(RestoreSession& session, HMODULE resources)
      : session_(session),
        resources_(resources),
        hasCheckBoxes_((session.context.flags & IRESTLIB_FLAG_NOCHECKBOXES) == 0) {}

 private:
  bool OnInit() override {
    list_ = mw::ListView(Item(IDC_DETAILS_LIST));
    list_.SetStyles(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_ONECLICKACTIVATE |
                    (hasCheckBoxes_ ? LVS_EX_CHECKBOXES : 0));
    AddRiskIcons();
    for (int column = 0; column < kColumnCount; ++column) {
      list_.AddColumn(column, mw::LoadText(IDS_FIRST_COLUMN + column, LanguageModule()));
    }
    AddItems();
    list_.FitColumns(kColumnCount);
    list_.Select(0);

    const bool hasDatabase = session_.context.databaseLibrary != nullptr;
    EnableItem(IDC_DETAILS_LINKED, hasDatabase);
    if (!hasDatabase) ShowItem(IDC_DETAILS_LINKED, false);
    GetWindowRect(Window(), &smallest_);
    GetClientRect(Window(), &laidOutFor_);
    return true;
  }

  void AddRiskIcons() {
    icons_.Reset(ImageList_Create(kIconSize, kIconSize, ILC_MASK, 0, 1));
    for (const int id : {kIconLowRisk, kIconMediumRisk, kIconHighRisk}) {
      const HANDLE image = LoadImageA(LibraryModule(), MAKEINTRESOURCEA(id), IMAGE_ICON, kIconSize, kIconSize, 0);
      const mw::Icon icon(static_cast<HICON>(image));
      ImageList_AddIcon(icons_.Get(), icon.Get());
    }
    list_.SetSmallImages(icons_.Get());
  }

  void AddItems() {
    isChangingTicks_ = true;
    for (const DifOffset node : session_.File().Select(MAKEDIF_TYPE_ANY, MAKEDIF_STATE_RECORDS)) {
      const DifAnalysis analysis = session_.File().Read(node).analysis;
      const int item = list_.AddItem(LPSTR_TEXTCALLBACKA, std::max(analysis.risk, IRESTLIB_RISK_LOW) - 1, node);
      if (hasCheckBoxes_) list_.SetTicked(item, analysis.selected);
    }
    isChangingTicks_ = false;
  }

  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY && wParam == IDC_DETAILS_LIST) {
      OnListNotice(*reinterpret_cast<NMHDR*>(lParam));
    } else if (message == WM_SIZE && wParam != SIZE_MINIMIZED && !IsRectEmpty(&laidOutFor_)) {
      LayOut();
    } else if (message == WM_GETMINMAXINFO) {
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {smallest_.right - smallest_.left,
                                                               smallest_.bottom - smallest_.top};
    } else if (message == WM_CLOSE) {
      End(kClosed);
    } else {
      return FALSE;
    }
    return TRUE;
  }

  void OnCommand(int id, int /*notification*/) override {
    if (id == IDOK && hasCheckBoxes_) StoreTicks();
    if (id == IDOK || id == IDCANCEL) End(kAnswered);
    if (id == IDC_DETAILS_LINKED && list_.NextSelected() >= 0) {
      ShowLinkedPrograms(Window(), resources_, FullNameOf(RecordAt(list_.NextSelected())), session_.File());
    }
  }

  void OnListNotice(NMHDR& notice) {
    if (notice.code == LVN_GETDISPINFOA) SupplyText(reinterpret_cast<NMLVDISPINFOA&>(notice).item);
    if (notice.code == LVN_COLUMNCLICK) Sort(reinterpret_cast<NMLISTVIEW&>(notice).iSubItem);
    if (notice.code == LVN_ITEMCHANGED && !isChangingTicks_) OnItemChanged(reinterpret_cast<NMLISTVIEW&>(notice));
  }

  void SupplyText(LVITEMA& item) {
    if ((item.mask & LVIF_TEXT) == 0) return;
    // A buffer of our own, because the list's is too small for binary data.
    cellText_ = CellText(RecordAt(item.iItem), item.iSubItem);
    item.pszText = cellText_.data();
    item.mask |= LVIF_DI_SETITEM;
  }

  void OnItemChanged(const NMLISTVIEW& change) {
    if ((change.uChanged & LVIF_STATE) == 0 || change.iItem < 0) return;
    if (((change.uOldState ^ change.uNewState) & LVIS_STATEIMAGEMASK) != 0) TickSelected(list_.IsTicked(change.iItem));

    const DifAnalysis analysis = RecordAt(change.iItem).analysis;
    SetItemText(IDC_DETAILS_EXPLANATION, mw::LoadText(analysis.explanation, resources_));
    ShowItem(IDC_DETAILS_EXPLANATION, analysis.explanation != 0);
    ShowItem(IDC_DETAILS_LINKED, (analysis.currentState & IRESTLIB_NOW_LINKED) != 0);
  }

  void TickSelected(bool ticked) {
    isChangingTicks_ = true;
    for (int item = list_.NextSelected(); item >= 0; item = list_.NextSelected(item)) list_.SetTicked(item, ticked);
    isChangingTicks_ = false;
  }

  void Sort(int column) {
    const mw::WaitCursor wait;
    SortOrder order{.reversed = sortsDescending && column != kKindColumn};
    for (int item = 0; item < list_.Count(); ++item) {
      const StoredRecord record = RecordAt(item);
      order.places[record.node] = {record.kind, RankOf(record, column)};
    }
    ListView_SortItems(list_.Get(), CompareItems, reinterpret_cast<LPARAM>(&order));
    sortsDescending = !sortsDescending;
  }

  void LayOut() {
    RECT client;
    GetClientRect(Window(), &client);
    const LONG wider = client.right - laidOutFor_.right;
    const LONG deeper = client.bottom - laidOutFor_.bottom;
    laidOutFor_ = client;
    for (const Anchor& anchor : kAnchors) {
      RECT place;
      GetWindowRect(Item(anchor.id), &place);
      MapWindowPoints(nullptr, Window(), reinterpret_cast<POINT*>(&place), 2);
      OffsetRect(&place, anchor.movesRight ? wider : 0, anchor.movesDown ? deeper : 0);
      const LONG width = place.right - place.left + (anchor.widens ? wider : 0);
      const LONG height = place.bottom - place.top + (anchor.deepens ? deeper : 0);
      MoveWindow(Item(anchor.id), place.left, place.top, width, height, FALSE);
    }
    RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }

  void StoreTicks() {
    session_.Edit([&](DifFile& file) {
      for (int item = 0; item < list_.Count(); ++item) {
        StoredRecord record = file.Read(list_.DataOf(item));
        record.analysis.selected = list_.IsTicked(item);
        file.Modify(record.node, MAKEDIF_PART_SELECTION, record);
      }
    });
  }

  StoredRecord RecordAt(int item) const { return session_.File().Read(list_.DataOf(item)); }

  RestoreSession& session_;
  const HMODULE resources_;
  const bool hasCheckBoxes_;
  mw::ListView list_;
  mw::Owner<HIMAGELIST, DestroyImages> icons_;
  std::string cellText_;
  bool isChangingTicks_ = false;
  RECT smallest_{};
  RECT laidOutFor_{};
};

}  // namespace

bool ShowDetails(HWND parent, RestoreSession& session) {
  static HMODULE resources = nullptr;
  if (resources == nullptr) resources = DLUTIL_LoadDll(LibraryModule(), "dlundeng.dll");
  InitCommonControls();
  return resources != nullptr &&
         DetailsDialog(session, resources).RunModal(IDD_DETAILS, parent, resources) == kAnswered;
}

}  // namespace undo
