// Linking and unlinking the items of a list.
#include "problems/model/mwlists/item_chain.h"

ItemChain::~ItemChain() {
  EraseAll();
  factory_->Delete();
}

bool ItemChain::Append(void* object) {
  MwListItem* item = factory_->CreateItem(object, last_, nullptr);
  if (!item) return false;
  if (last_) last_->SetNext(item);
  if (!first_) first_ = item;
  last_ = current_ = item;
  ++count_;
  return true;
}

void ItemChain::Erase(MwListItem* item) {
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

bool ItemChain::EraseObject(const void* object) {
  if (!first_) return true;
  MwListItem* item = Search(first_, [&](MwListItem& candidate) { return candidate.Object() == object; });
  if (item) Erase(item);
  return item != nullptr;
}

void ItemChain::EraseAll() {
  while (first_) Erase(first_);
}

void ItemChain::ReleaseAll() {
  while (first_) {
    first_->ReleaseObject();
    Erase(first_);
  }
}

void* ItemChain::MoveTo(MwListItem* item) {
  current_ = item;
  return item ? item->Object() : nullptr;
}
