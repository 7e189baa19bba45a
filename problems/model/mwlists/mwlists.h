// mwlists: the lists in which the problem manager hands out its objects, and a list of strings.
//
// Each list has one position, which Add, First, Last, Next and Prev move, so a list cannot be walked twice at once.
// The order of the slots and of the members is fixed. Yes and success are 1. The classes are exported whole; callers
// make lists only through the nine functions.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

#include "problems/model/class_export.h"
#include "problems/model/mwlists/item_chain.h"

class MwProblem;

#ifdef mwlists_EXPORTS
#define MWLISTS_CLASS MW_EXPORTED_CLASS
#else
#define MWLISTS_CLASS
#endif

// Holds pointers to one kind of object, which the function that made the list decides.
class MWLISTS_CLASS MwItemList {
 public:
  // Takes the factory over.
  explicit MwItemList(MwListItemFactory* factory);
  MwItemList(const MwItemList&) = delete;
  MwItemList& operator=(const MwItemList&) = delete;

  // Destroys the list but not the objects.
  virtual void Release();
  // Appends the object and makes it the current one.
  virtual int Add(void* object);
  // Takes the object out without releasing it. 0 when a list that is not empty does not hold it.
  virtual int Remove(void* object);
  // NULL past either end, and the position is then lost.
  virtual void* First();
  virtual void* Last();
  virtual void* Next();
  virtual void* Prev();
  // The first object that reports exactly this text, or this id. The position stays.
  virtual void* FindByText(const char* key);
  virtual void* FindById(int key);
  virtual int Count();
  virtual int IsEmpty();
  // Both empty the list; ReleaseAll releases each object first.
  virtual void RemoveAll();
  virtual void ReleaseAll();

 protected:
  virtual ~MwItemList();

 private:
  friend struct ListsLayout;
  ItemChain<FactoryLastCells> items_;
};

// As MwItemList, but a step or a search that finds nothing keeps the position, and a search that succeeds moves it.
class MWLISTS_CLASS MwProblemList {
 public:
  explicit MwProblemList(MwListItemFactory* factory);
  MwProblemList(const MwProblemList&) = delete;
  MwProblemList& operator=(const MwProblemList&) = delete;

  virtual void Release();
  virtual int Add(MwProblem* problem);
  virtual int Remove(MwProblem* problem);
  virtual MwProblem* First();
  virtual MwProblem* Last();
  virtual MwProblem* Next();
  virtual MwProblem* Prev();
  virtual MwProblem* FindById(int id);
  virtual MwProblem* FindNextById(int id);
  // The level is an MwProblemSeverityLevel.
  virtual MwProblem* FirstOfLevel(int level);
  virtual MwProblem* NextOfLevel(int level);
  virtual int Count();
  virtual int IsEmpty();
  virtual void RemoveAll();
  virtual void ReleaseAll();

 protected:
  virtual ~MwProblemList();

 private:
  friend struct ListsLayout;
  ItemChain<FactoryLastCells> items_;
};

// Holds copies of strings and is walked like an MwItemList.
class MWLISTS_CLASS MwStringList {
 public:
  explicit MwStringList(MwListItemFactory* factory);
  MwStringList(const MwStringList&) = delete;
  MwStringList& operator=(const MwStringList&) = delete;

  // Destroys the list and its strings.
  virtual void Release();
  // 0 for NULL.
  virtual int Add(const char* text);
  // Takes the first equal string out; always 1. The string is not freed: whoever holds it from a walk now owns it.
  virtual int Remove(const char* text);
  virtual char* First();
  virtual char* Last();
  virtual char* Next();
  virtual char* Prev();
  virtual int Count();
  virtual int IsEmpty();
  virtual void ReleaseAll();

 protected:
  virtual ~MwStringList();

 private:
  friend struct ListsLayout;
  ItemChain<FactoryFirstCells> items_;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// The members after the virtual table: first, last and current item, factory and count; the string list has its
// factory first. An item is its virtual table, its object and its next and previous items.
struct ListsLayout {
  static_assert(sizeof(MwItemList) == 24 && offsetof(MwItemList, items_) == 4);
  static_assert(sizeof(MwProblemList) == 24 && offsetof(MwProblemList, items_) == 4);
  static_assert(sizeof(MwStringList) == 24 && offsetof(MwStringList, items_) == 4);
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

// Each makes an empty list; NULL when memory is short. The objects are those of interfaces/mwprbmgr.h.
extern "C" {
MwProblemList* WINAPI CreateMwProblemList();
MwItemList* WINAPI CreateMwSolutionList();      // MwSolution, found by text or id
MwItemList* WINAPI CreateMwDetailList();        // MwProblemDetail, found by text
MwItemList* WINAPI CreateMwCauseList();         // MwProblemCause, found by text or id
MwItemList* WINAPI CreateMwFixedProblemList();  // MwLogEntry, found by text or id
MwItemList* WINAPI CreateMwFixedDetailList();   // MwLogDetail, found by text
MwItemList* WINAPI CreateMwFixOperationList();  // MwFixOperation, found by text
MwItemList* WINAPI CreateMwLmaProblemList();    // MwIgnoreEntry, found by its id text
MwStringList* WINAPI CreateMwStringList();
}

// The objects of a list, in order: for (MwSolution* solution : ItemsOf<MwSolution>(*list)) ...
template <class Object, class List>
std::vector<Object*> ItemsOf(List& list) {
  std::vector<Object*> objects;
  for (auto* object = list.First(); object; object = list.Next()) objects.push_back(static_cast<Object*>(object));
  return objects;
}

// The problems of one level, in order.
inline std::vector<MwProblem*> ProblemsOfLevel(MwProblemList& list, int level) {
  std::vector<MwProblem*> problems;
  for (auto* problem = list.FirstOfLevel(level); problem; problem = list.NextOfLevel(level))
    problems.push_back(problem);
  return problems;
}
