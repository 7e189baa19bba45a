// The three list classes. mwlists.h states what their operations do.
#pragma once

#include <cstddef>

#include "interfaces/mwprbmgr.h"
#include "problems/model/mwlists/item_chain.h"
#include "problems/model/mwlists/mwlists.h"

// What the three have in common: `Interface` hands out pointers to `Object`, and `Cells` orders the members.
template <class Interface, class Object, class Cells = FactoryLastCells>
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

  friend struct ListsLayout;
  ItemChain<Cells> items_;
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

class StringList final : public ChainedList<MwStringList, char, FactoryFirstCells> {
 public:
  using ChainedList::ChainedList;
  ~StringList() override { items_.ReleaseAll(); }

  int Add(const char* text) override;
  int Remove(const char* text) override;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// The members after the virtual table: first, last and current item, factory and count; the string list has its
// factory first.
struct ListsLayout {
  static_assert(sizeof(ItemList) == 24 && offsetof(ItemList, items_) == 4);
  static_assert(sizeof(ProblemList) == 24 && offsetof(ProblemList, items_) == 4);
  static_assert(sizeof(StringList) == 24 && offsetof(StringList, items_) == 4);
  static_assert(offsetof(FactoryLastCells, first_) == 0 && offsetof(FactoryLastCells, last_) == 4 &&
                offsetof(FactoryLastCells, current_) == 8 && offsetof(FactoryLastCells, factory_) == 12 &&
                offsetof(FactoryLastCells, count_) == 16);
  static_assert(offsetof(FactoryFirstCells, factory_) == 0 && offsetof(FactoryFirstCells, first_) == 4 &&
                offsetof(FactoryFirstCells, last_) == 8 && offsetof(FactoryFirstCells, current_) == 12 &&
                offsetof(FactoryFirstCells, count_) == 16);
  static_assert(sizeof(ItemChain<FactoryLastCells>) == 20 && sizeof(ItemChain<FactoryFirstCells>) == 20);
  static_assert(sizeof(MwListItem) == 16 && offsetof(MwListItem, object_) == 4 && offsetof(MwListItem, next_) == 8 &&
                offsetof(MwListItem, previous_) == 12);
};
#pragma GCC diagnostic pop
