// The exports of mwlma32.
#include <cstring>
#include <string>

#include "problems/fixes/mwlma32/browse_dialog.h"
#include "problems/fixes/mwlma32/ignore_list.h"
#include "problems/fixes/mwlma32/mwlma32.h"
#include "problems/model/ignore_id.h"
#include "support/system.h"
#include "support/text.h"

namespace {

constexpr int kLongestId = 511;
// Callers go on to append a dot and a detail's text.
constexpr int kRoomAfterId = 3;
// The end code with which the dialog asks to be shown again.
constexpr INT_PTR kShowAgain = 1009;

bool IsEmpty(const char* text) { return mw::TextOf(text).empty(); }

MwIgnoreEntry* FindEntry(const char* id) {
  MwIgnoreList* list = BindIgnoreList();
  MwIgnoreEntry* entry = nullptr;
  return list && !IsEmpty(id) && list->Find(id, &entry) ? entry : nullptr;
}

int Compose(const char* prefix, const char* part1, const char* part2, const char* part3, char* out, int size) {
  return mw::Guarded(0, [&] {
    const std::string id = ComposeIgnoreId(prefix, part1, part2, part3);
    const int length = id.size();
    if (!out || length > kLongestId || size < length + kRoomAfterId) return 0;
    mw::CopyText(out, size, id);
    return length;
  });
}

}  // namespace

int WINAPI lmaAddProblem(HWND, const char* id, const char* description) {
  MwIgnoreList* list = BindIgnoreList();
  if (!list || IsEmpty(id) || IsEmpty(description) || std::strchr(id, '=')) return 0;
  return list->Add(id, description);
}

int WINAPI lmaRemoveProblem(HWND, const char* id) {
  MwIgnoreEntry* entry = FindEntry(id);
  return entry ? BindIgnoreList()->Remove(entry) : 0;
}

int WINAPI lmaSkipProblem(HWND, const char* id) {
  MwIgnoreList* list = BindIgnoreList();
  return list && !IsEmpty(id) ? list->Contains(id) : 0;
}

int WINAPI lmaLookup(HWND, const char* id, char* description, int descriptionSize, char* dates, int datesSize,
                     char* unused, int unusedSize) {
  if (!description || !dates || !unused || descriptionSize <= 0 || datesSize <= 0 || unusedSize <= 0) return 0;
  return mw::Guarded(0, [&] {
    MwIgnoreEntry* entry = FindEntry(id);
    const std::optional<EntryTexts> texts = entry ? TextsOf(*entry) : std::nullopt;
    if (!texts) return 0;
    mw::CopyText(description, descriptionSize, texts->description);
    mw::CopyText(dates, datesSize, texts->dates);
    return 1;
  });
}

int WINAPI lmaBrowse(HWND owner) {
  if (!BindIgnoreList()) return 0;
  return mw::Guarded(0, [&] {
    INT_PTR result = kShowAgain;
    while (result == kShowAgain) result = BrowseDialog().RunModal("BrowseDlg", owner);
    return result < 0 ? 0 : result;
  });
}

int WINAPI lmaWSMComposeId(HWND, const char* part1, const char* part2, const char* part3, char* id, int size) {
  return Compose(kSystemCheckPrefix, part1, part2, part3, id, size);
}

int WINAPI lmaAppComposeId(HWND, const char* part1, const char* part2, const char* part3, char* id, int size) {
  return Compose(kApplicationCheckPrefix, part1, part2, part3, id, size);
}

int WINAPI lmaReactiveComposeId(HWND, const char* part1, const char* part2, const char* part3, char* id, int size) {
  return Compose(kReactiveCheckPrefix, part1, part2, part3, id, size);
}

int WINAPI lmaCount(int* count) {
  MwItemList* entries = count ? IgnoredEntries() : nullptr;
  if (!entries) return 0;
  *count = entries->Count();
  return 1;
}
