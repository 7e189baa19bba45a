// The list of the problem model and the base of its elements.
#include "problems/model/list.h"

MW_ListElem::MW_ListElem() = default;

MW_ListElem::MW_ListElem(MW_List* owner, int, unsigned long) {
  if (owner) owner->insert_after(nullptr, this);
}

MW_ListElem::~MW_ListElem() = default;

int MW_ListElem::Load(MwStream* stream) { return stream != nullptr; }

int MW_ListElem::Save(MwStream* stream) { return stream != nullptr; }

void MW_ListElem::GetCLSID(GUID* clsid) { *clsid = kNoObjectClsid; }

int MW_ListElem::compare(unsigned short, const void* key) { return compare(key); }

int MW_ListElem::compare(const void* key) { return key != this; }

MW_List::MW_List() = default;

MW_List::~MW_List() {
  while (first_) delete extract(first_);
}

MW_ListElem* MW_List::get_first(int) const { return first_; }

MW_ListElem* MW_List::get_next(const MW_ListElem* elem) const { return elem ? elem->next_ : nullptr; }

MW_ListElem* MW_List::get_prev(const MW_ListElem* elem) const { return elem ? elem->previous_ : nullptr; }

MW_ListElem* MW_List::find(int keyKind, const void* key) const {
  MW_ListElem* elem = first_;
  while (elem && elem->compare(static_cast<unsigned short>(keyKind), key) != 0) elem = elem->next_;
  return elem;
}

int MW_List::insert_before(MW_ListElem* where, MW_ListElem* elem, int) {
  return where ? Link(where->previous_, elem, where) : Link(nullptr, elem, first_);
}

int MW_List::insert_after(MW_ListElem* where, MW_ListElem* elem, int) {
  return where ? Link(where, elem, where->next_) : Link(last_, elem, nullptr);
}

MW_ListElem* MW_List::extract(MW_ListElem* elem) {
  if (!elem || !elem->linked_) return nullptr;
  (elem->previous_ ? elem->previous_->next_ : first_) = elem->next_;
  (elem->next_ ? elem->next_->previous_ : last_) = elem->previous_;
  elem->previous_ = elem->next_ = nullptr;
  elem->linked_ = 0;
  --count_;
  return elem;
}

int MW_List::Link(MW_ListElem* previous, MW_ListElem* elem, MW_ListElem* next) {
  if (!elem || elem->linked_) return 0;
  elem->previous_ = previous;
  elem->next_ = next;
  elem->linked_ = 1;
  (previous ? previous->next_ : first_) = elem;
  (next ? next->previous_ : last_) = elem;
  ++count_;
  return 1;
}
