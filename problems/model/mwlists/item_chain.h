// The doubly linked items and the position that all three list classes are made of.
#pragma once

#include "problems/model/mwlists/list_item.h"

// The members of a chain, in the order in which the lists keep them after their virtual tables.
struct FactoryLastCells {
  MwListItem* first_ = nullptr;
  MwListItem* last_ = nullptr;
  MwListItem* current_ = nullptr;
  MwListItemFactory* factory_;
  int count_ = 0;
};

struct FactoryFirstCells {
  MwListItemFactory* factory_;
  MwListItem* first_ = nullptr;
  MwListItem* last_ = nullptr;
  MwListItem* current_ = nullptr;
  int count_ = 0;
};

// The first item from `start` on that `matches`.
template <class Predicate>
MwListItem* SearchItems(MwListItem* start, Predicate matches) {
  while (start && !matches(*start)) start = start->Next();
  return start;
}

template <class Cells>
class ItemChain : private Cells {
 public:
  // Takes the factory over.
  explicit ItemChain(MwListItemFactory* factory) { factory_ = factory; }
  ItemChain(const ItemChain&) = delete;
  ItemChain& operator=(const ItemChain&) = delete;
  ~ItemChain();

  // The new item becomes the current one. False when memory is short.
  bool Append(void* object);
  // Deletes the item but leaves its object. The position moves to a neighbour, the earlier one if there is one.
  void Erase(MwListItem* item);
  // False when the chain has items and none of them holds the object.
  bool EraseObject(const void* object);
  void EraseAll();
  void ReleaseAll();

  MwListItem* First() const { return first_; }
  MwListItem* Last() const { return last_; }
  MwListItem* AfterCurrent() const { return current_ ? current_->Next() : nullptr; }
  MwListItem* BeforeCurrent() const { return current_ ? current_->Previous() : nullptr; }
  int Count() const { return count_; }

  // Makes the item the current one and returns its object. NULL loses the position.
  void* MoveTo(MwListItem* item);

 private:
  using Cells::count_;
  using Cells::current_;
  using Cells::factory_;
  using Cells::first_;
  using Cells::last_;
};
