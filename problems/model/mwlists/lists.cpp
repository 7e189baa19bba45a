// The searches of the lists, and the copying of strings.
#include "problems/model/mwlists/lists.h"

void* ItemList::FindByText(const char* key) {
  MwListItem* found = SearchItems(items_.First(), [&](MwListItem& item) { return item.MatchText(key); });
  return found ? found->Object() : nullptr;
}

void* ItemList::FindById(int key) {
  MwListItem* found = SearchItems(items_.First(), [&](MwListItem& item) { return item.MatchId(key); });
  return found ? found->Object() : nullptr;
}

MwProblem* ProblemList::SearchId(MwListItem* start, int id) {
  return MoveIfFound(SearchItems(start, [&](MwListItem& item) { return item.MatchId(id); }));
}

MwProblem* ProblemList::SearchLevel(MwListItem* start, int level) {
  return MoveIfFound(SearchItems(start, [&](MwListItem& item) {
    auto* problem = static_cast<MwProblem*>(item.Object());
    return problem && problem->IsOfLevel(level);
  }));
}

int StringList::Add(const char* text) {
  char* copy = nullptr;
  if (!text || !SetStringSlot(&copy, text)) return 0;
  if (items_.Append(copy)) return 1;
  FreeStringSlot(&copy);
  return 0;
}

int StringList::Remove(const char* text) {
  MwListItem* found = SearchItems(items_.First(), [&](MwListItem& item) { return item.MatchText(text); });
  if (found) items_.Erase(found);
  return 1;
}
