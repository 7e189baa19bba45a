// The three list classes: steps, searches, and the copying of strings.
#include "interfaces/mwprbmgr.h"
#include "problems/model/mwlists/mwlists.h"

namespace {

template <class Object, class Chain>
Object* MoveTo(Chain& items, MwListItem* item) {
  return static_cast<Object*>(items.MoveTo(item));
}

template <class Chain>
MwProblem* MoveIfFound(Chain& items, MwListItem* item) {
  return item ? MoveTo<MwProblem>(items, item) : nullptr;
}

bool IsOfLevel(MwListItem& item, int level) {
  auto* problem = static_cast<MwProblem*>(item.Object());
  return problem && problem->IsOfLevel(level);
}

}  // namespace

MwItemList::MwItemList(MwListItemFactory* factory) : items_(factory) {}
MwItemList::~MwItemList() = default;
void MwItemList::Release() { delete this; }
int MwItemList::Add(void* object) { return items_.Append(object); }
int MwItemList::Remove(void* object) { return items_.EraseObject(object); }
void* MwItemList::First() { return items_.MoveTo(items_.First()); }
void* MwItemList::Last() { return items_.MoveTo(items_.Last()); }
void* MwItemList::Next() { return items_.MoveTo(items_.AfterCurrent()); }
void* MwItemList::Prev() { return items_.MoveTo(items_.BeforeCurrent()); }
int MwItemList::Count() { return items_.Count(); }
int MwItemList::IsEmpty() { return items_.Count() == 0 && !items_.First() && !items_.Last(); }
void MwItemList::RemoveAll() { items_.EraseAll(); }
void MwItemList::ReleaseAll() { items_.ReleaseAll(); }

void* MwItemList::FindByText(const char* key) {
  MwListItem* found = SearchItems(items_.First(), [&](MwListItem& item) { return item.MatchText(key); });
  return found ? found->Object() : nullptr;
}

void* MwItemList::FindById(int key) {
  MwListItem* found = SearchItems(items_.First(), [&](MwListItem& item) { return item.MatchId(key); });
  return found ? found->Object() : nullptr;
}

MwProblemList::MwProblemList(MwListItemFactory* factory) : items_(factory) {}
MwProblemList::~MwProblemList() = default;
void MwProblemList::Release() { delete this; }
int MwProblemList::Add(MwProblem* problem) { return items_.Append(problem); }
int MwProblemList::Remove(MwProblem* problem) { return items_.EraseObject(problem); }
MwProblem* MwProblemList::First() { return MoveTo<MwProblem>(items_, items_.First()); }
MwProblem* MwProblemList::Last() { return MoveTo<MwProblem>(items_, items_.Last()); }
MwProblem* MwProblemList::Next() { return MoveIfFound(items_, items_.AfterCurrent()); }
MwProblem* MwProblemList::Prev() { return MoveIfFound(items_, items_.BeforeCurrent()); }
int MwProblemList::Count() { return items_.Count(); }
int MwProblemList::IsEmpty() { return items_.Count() == 0 && !items_.First() && !items_.Last(); }
void MwProblemList::RemoveAll() { items_.EraseAll(); }
void MwProblemList::ReleaseAll() { items_.ReleaseAll(); }

MwProblem* MwProblemList::FindById(int id) {
  return MoveIfFound(items_, SearchItems(items_.First(), [&](MwListItem& item) { return item.MatchId(id); }));
}

MwProblem* MwProblemList::FindNextById(int id) {
  return MoveIfFound(items_, SearchItems(items_.AfterCurrent(), [&](MwListItem& item) { return item.MatchId(id); }));
}

MwProblem* MwProblemList::FirstOfLevel(int level) {
  return MoveIfFound(items_, SearchItems(items_.First(), [&](MwListItem& item) { return IsOfLevel(item, level); }));
}

MwProblem* MwProblemList::NextOfLevel(int level) {
  return MoveIfFound(items_,
                     SearchItems(items_.AfterCurrent(), [&](MwListItem& item) { return IsOfLevel(item, level); }));
}

MwStringList::MwStringList(MwListItemFactory* factory) : items_(factory) {}
MwStringList::~MwStringList() { items_.ReleaseAll(); }
void MwStringList::Release() { delete this; }
char* MwStringList::First() { return MoveTo<char>(items_, items_.First()); }
char* MwStringList::Last() { return MoveTo<char>(items_, items_.Last()); }
char* MwStringList::Next() { return MoveTo<char>(items_, items_.AfterCurrent()); }
char* MwStringList::Prev() { return MoveTo<char>(items_, items_.BeforeCurrent()); }
int MwStringList::Count() { return items_.Count(); }
int MwStringList::IsEmpty() { return items_.Count() == 0 && !items_.First() && !items_.Last(); }
void MwStringList::ReleaseAll() { items_.ReleaseAll(); }

int MwStringList::Add(const char* text) {
  char* copy = nullptr;
  if (!text || !SetStringSlot(&copy, text)) return 0;
  if (items_.Append(copy)) return 1;
  FreeStringSlot(&copy);
  return 0;
}

int MwStringList::Remove(const char* text) {
  MwListItem* found = SearchItems(items_.First(), [&](MwListItem& item) { return item.MatchText(text); });
  if (found) items_.Erase(found);
  return 1;
}
