// Linking and unlinking the items of a list.
#include "problems/model/mwlists/item_chain.h"

template <class Cells>
ItemChain<Cells>::~ItemChain() {
  EraseAll();
  factory_->Delete();
}

template <class Cells>
bool ItemChain<Cells>::Append(void* object) {
  MwListItem* item = factory_->CreateItem(object, last_, nullptr);
  if (!item) return false;
  if (last_) last_->SetNext(item);
  if (!first_) first_ = item;
  last_ = current_ = item;
  ++count_;
  return true;
}

template <class Cells>
void ItemChain<Cells>::Erase(MwListItem* item) {
  MwListItem* previous = item->Previous();
  MwListItem* next = item->Next();
  if (previous) previous->SetNext(next);
  if (next) next->SetPrevious(previous);
  if (item == first_) first_ = next;
  if (item == last_) last_ = previous;
  if (item == current_) current_ = previous ? previous : next;
  item->Delete();
  --count_;
}

template <class Cells>
bool ItemChain<Cells>::EraseObject(const void* object) {
  if (!first_) return true;
  MwListItem* item = SearchItems(first_, [&](MwListItem& candidate) { return candidate.Object() == object; });
  if (item) Erase(item);
  return item != nullptr;
}

template <class Cells>
void ItemChain<Cells>::EraseAll() {
  while (first_) Erase(first_);
}

template <class Cells>
void ItemChain<Cells>::ReleaseAll() {
  while (first_) {
    first_->ReleaseObject();
    Erase(first_);
  }
}

template <class Cells>
void* ItemChain<Cells>::MoveTo(MwListItem* item) {
  current_ = item;
  return item ? item->Object() : nullptr;
}

template class ItemChain<FactoryLastCells>;
template class ItemChain<FactoryFirstCells>;
