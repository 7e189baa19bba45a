// The list of the problem model and the base of its elements.
#include "problems/model/list.h"

// Links an element; it is no member, so that the library exports only what its callers know.
struct ListLinks {
  static int Link(MW_List& list, MW_ListElem* previous, MW_ListElem* elem, MW_ListElem* next);
};

MW_ListElem::MW_ListElem() = default;

MW_ListElem::MW_ListElem(MW_List* owner, int, unsigned long) {
  if (owner) owner->insert_after(nullptr, this);
}

MW_ListElem::~MW_ListElem() = default;

int MW_ListElem::Load(MwStream* stream) { return stream != nullptr; }

int MW_ListElem::Save(MwStream* stream) { return stream != nullptr; }

void MW_ListElem::GetCLSID(GUID* clsid) { *clsid = kNoObjectClsid; }

int MW_ListElem::compare(unsigned short, void* key) { return compare(key); }

int MW_ListElem::compare(void* key) { return key != this; }

MW_List::MW_List() = default;

MW_List::~MW_List() {
  while (first_) delete extract(first_);
}

MW_ListElem* MW_List::get_first(int) { return first_; }

MW_ListElem* MW_List::get_next(MW_ListElem* elem) { return elem ? elem->next_ : nullptr; }

MW_ListElem* MW_List::get_prev(MW_ListElem* elem) { return elem ? elem->previous_ : nullptr; }

MW_ListElem* MW_List::find(int keyKind, void* key) {
  MW_ListElem* elem = first_;
  while (elem && elem->compare(static_cast<unsigned short>(keyKind), key) != 0) elem = elem->next_;
  return elem;
}

int MW_List::insert_before(MW_ListElem* where, MW_ListElem* elem, int) {
  return where ? ListLinks::Link(*this, where->previous_, elem, where) : ListLinks::Link(*this, nullptr, elem, first_);
}

int MW_List::insert_after(MW_ListElem* where, MW_ListElem* elem, int) {
  return where ? ListLinks::Link(*this, where, elem, where->next_) : ListLinks::Link(*this, last_, elem, nullptr);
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

int ListLinks::Link(MW_List& list, MW_ListElem* previous, MW_ListElem* elem, MW_ListElem* next) {
  if (!elem || elem->linked_) return 0;
  elem->previous_ = previous;
  elem->next_ = next;
  elem->linked_ = 1;
  (previous ? previous->next_ : list.first_) = elem;
  (next ? next->previous_ : list.last_) = elem;
  ++list.count_;
  return 1;
}
