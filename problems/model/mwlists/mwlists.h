// mwlists: the lists in which the problem manager hands out its objects, and a list of strings.
//
// Each list has one position, which Add, First, Last, Next and Prev move, so a list cannot be walked twice at once.
// The order of the slots is fixed. Yes and success are 1.
#pragma once

#include <windows.h>

#include <vector>

class MwProblem;

// Holds pointers to one kind of object, which the function that made the list decides.
class MwItemList {
 public:
  // Destroys the list but not the objects.
  virtual void Release() = 0;
  // Appends the object and makes it the current one.
  virtual int Add(void* object) = 0;
  // Takes the object out without releasing it. 0 when a list that is not empty does not hold it.
  virtual int Remove(void* object) = 0;
  // NULL past either end, and the position is then lost.
  virtual void* First() = 0;
  virtual void* Last() = 0;
  virtual void* Next() = 0;
  virtual void* Prev() = 0;
  // The first object that reports exactly this text, or this id. The position stays.
  virtual void* FindByText(const char* key) = 0;
  virtual void* FindById(int key) = 0;
  virtual int Count() = 0;
  virtual int IsEmpty() = 0;
  // Both empty the list; ReleaseAll releases each object first.
  virtual void RemoveAll() = 0;
  virtual void ReleaseAll() = 0;

 protected:
  virtual ~MwItemList() = default;
};

// As MwItemList, but a step or a search that finds nothing keeps the position, and a search that succeeds moves it.
class MwProblemList {
 public:
  virtual void Release() = 0;
  virtual int Add(MwProblem* problem) = 0;
  virtual int Remove(MwProblem* problem) = 0;
  virtual MwProblem* First() = 0;
  virtual MwProblem* Last() = 0;
  virtual MwProblem* Next() = 0;
  virtual MwProblem* Prev() = 0;
  virtual MwProblem* FindById(int id) = 0;
  virtual MwProblem* FindNextById(int id) = 0;
  // The level is an MwProblemSeverityLevel.
  virtual MwProblem* FirstOfLevel(int level) = 0;
  virtual MwProblem* NextOfLevel(int level) = 0;
  virtual int Count() = 0;
  virtual int IsEmpty() = 0;
  virtual void RemoveAll() = 0;
  virtual void ReleaseAll() = 0;

 protected:
  virtual ~MwProblemList() = default;
};

// Holds copies of strings and is walked like an MwItemList.
class MwStringList {
 public:
  // Destroys the list and its strings.
  virtual void Release() = 0;
  // 0 for NULL.
  virtual int Add(const char* text) = 0;
  // Takes the first equal string out; always 1. The string is not freed: whoever holds it from a walk now owns it.
  virtual int Remove(const char* text) = 0;
  virtual char* First() = 0;
  virtual char* Last() = 0;
  virtual char* Next() = 0;
  virtual char* Prev() = 0;
  virtual int Count() = 0;
  virtual int IsEmpty() = 0;
  virtual void ReleaseAll() = 0;

 protected:
  virtual ~MwStringList() = default;
};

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
