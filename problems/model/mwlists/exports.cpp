// The nine factories: each pairs a list class with a kind of item.
#include "interfaces/mwprbmgr.h"
#include "problems/model/mwlists/mwlists.h"

namespace {

template <class List, class Item>
List* CreateList() {
  auto* factory = new (std::nothrow) ItemFactory<Item>;
  if (!factory) return nullptr;
  auto* list = new (std::nothrow) List(factory);
  if (!list) factory->Delete();
  return list;
}

template <class Held, auto kGetText, auto kGetId = nullptr>
MwItemList* CreateItemList() {
  return CreateList<MwItemList, ObjectItem<Held, kGetText, kGetId>>();
}

}  // namespace

MwProblemList* WINAPI CreateMwProblemList() {
  return CreateList<MwProblemList, ObjectItem<MwProblem, &MwProblem::GetDescription, &MwProblem::GetId>>();
}

MwItemList* WINAPI CreateMwSolutionList() {
  return CreateItemList<MwSolution, &MwSolution::GetText, &MwSolution::GetId>();
}

MwItemList* WINAPI CreateMwDetailList() { return CreateItemList<MwProblemDetail, &MwProblemDetail::GetDescription>(); }

MwItemList* WINAPI CreateMwCauseList() {
  return CreateItemList<MwProblemCause, &MwProblemCause::GetText, &MwProblemCause::GetId>();
}

MwItemList* WINAPI CreateMwFixedProblemList() {
  return CreateItemList<MwLogEntry, &MwLogEntry::GetText, &MwLogEntry::GetId>();
}

MwItemList* WINAPI CreateMwFixedDetailList() { return CreateItemList<MwLogDetail, &MwLogDetail::GetText>(); }

MwItemList* WINAPI CreateMwFixOperationList() { return CreateItemList<MwFixOperation, &MwFixOperation::GetText>(); }

MwItemList* WINAPI CreateMwLmaProblemList() { return CreateItemList<MwIgnoreEntry, &MwIgnoreEntry::GetId>(); }

MwStringList* WINAPI CreateMwStringList() { return CreateList<MwStringList, StringItem>(); }
