// The three list classes. mwlists.h states what their operations do.
#pragma once

#include "interfaces/mwprbmgr.h"
#include "problems/model/mwlists/item_chain.h"
#include "problems/model/mwlists/mwlists.h"

// What the three have in common: `Interface` hands out pointers to `Object`.
template <class Interface, class Object>
class ChainedList : public Interface {
 public:
  explicit ChainedList(MwListItemFactory* factory) : items_(factory) {}

  void Release() override { delete this; }
  Object* First() override { return MoveTo(items_.First()); }
  Object* Last() override { return MoveTo(items_.Last()); }
  Object* Next() override { return MoveTo(items_.AfterCurrent()); }
  Object* Prev() override { return MoveTo(items_.BeforeCurrent()); }
  int Count() override { return items_.Count(); }
  int IsEmpty() override { return items_.Count() == 0; }
  void ReleaseAll() override { items_.ReleaseAll(); }

 protected:
  Object* MoveTo(MwListItem* item) { return static_cast<Object*>(items_.MoveTo(item)); }

  ItemChain items_;
};

class ItemList final : public ChainedList<MwItemList, void> {
 public:
  using ChainedList::ChainedList;

  int Add(void* object) override { return items_.Append(object); }
  int Remove(void* object) override { return items_.EraseObject(object); }
  void* FindByText(const char* key) override;
  void* FindById(int key) override;
  void RemoveAll() override { items_.EraseAll(); }
};

class ProblemList final : public ChainedList<MwProblemList, MwProblem> {
 public:
  using ChainedList::ChainedList;

  int Add(MwProblem* problem) override { return items_.Append(problem); }
  int Remove(MwProblem* problem) override { return items_.EraseObject(problem); }
  MwProblem* Next() override { return MoveIfFound(items_.AfterCurrent()); }
  MwProblem* Prev() override { return MoveIfFound(items_.BeforeCurrent()); }
  MwProblem* FindById(int id) override { return SearchId(items_.First(), id); }
  MwProblem* FindNextById(int id) override { return SearchId(items_.AfterCurrent(), id); }
  MwProblem* FirstOfLevel(int level) override { return SearchLevel(items_.First(), level); }
  MwProblem* NextOfLevel(int level) override { return SearchLevel(items_.AfterCurrent(), level); }
  void RemoveAll() override { items_.EraseAll(); }

 private:
  MwProblem* MoveIfFound(MwListItem* item) { return item ? MoveTo(item) : nullptr; }
  MwProblem* SearchId(MwListItem* start, int id);
  MwProblem* SearchLevel(MwListItem* start, int level);
};

class StringList final : public ChainedList<MwStringList, char> {
 public:
  using ChainedList::ChainedList;
  ~StringList() override { items_.ReleaseAll(); }

  int Add(const char* text) override;
  int Remove(const char* text) override;
};
