// CIterator and CVList.
#include <new>

#include "common/mwvlst32/mwvlst32.h"

CIterator::CIterator(void* object) : object_(object) {}
CIterator::~CIterator() = default;
CIterator& CIterator::operator=(const CIterator& other) = default;

void* CIterator::Obj() const { return object_; }
CVList* CIterator::Owner() const { return owner_; }

CVList::CVList() = default;
CVList::~CVList() { CleanUp(); }
CVList& CVList::operator=(const CVList& other) = default;

BOOL CVList::Init() {
  auto* sentinel = new (std::nothrow) CIterator;
  if (!sentinel) return FALSE;
  CleanUp();
  sentinel->owner_ = this;
  sentinel_ = sentinel->next_ = sentinel->previous_ = sentinel;
  return TRUE;
}

void CVList::CleanUp() {
  UnlinkAll();
  delete sentinel_;
  sentinel_ = nullptr;
}

BOOL CVList::Empty() const { return count_ <= 0; }
int CVList::Length() const { return count_; }

CIterator* CVList::First() const { return Next(sentinel_); }
CIterator* CVList::Last() const { return Prev(sentinel_); }
CIterator* CVList::Next(CIterator* node) const { return node && node->next_ != sentinel_ ? node->next_ : nullptr; }
CIterator* CVList::Prev(CIterator* node) const {
  return node && node->previous_ != sentinel_ ? node->previous_ : nullptr;
}

CIterator* CVList::Find(void* object) const {
  CIterator* node = First();
  while (node && node->object_ != object) node = Next(node);
  return node;
}

BOOL CVList::Append(void* object) { return InsertBefore(object, nullptr); }
BOOL CVList::Prepend(void* object) { return InsertAfter(object, nullptr); }

BOOL CVList::InsertAfter(void* object, CIterator* node) {
  CIterator* previous = node && !Empty() ? node : sentinel_;
  auto* added = previous ? new (std::nothrow) CIterator(object) : nullptr;
  if (!added) return FALSE;
  added->owner_ = this;
  added->previous_ = previous;
  added->next_ = previous->next_;
  added->next_->previous_ = added;
  previous->next_ = added;
  ++count_;
  return TRUE;
}

BOOL CVList::InsertBefore(void* object, CIterator* node) {
  return InsertAfter(object, node && !Empty() ? Prev(node) : Last());
}

void* CVList::Unlink(CIterator* node) {
  if (!node) return nullptr;
  void* object = node->object_;
  node->previous_->next_ = node->next_;
  node->next_->previous_ = node->previous_;
  delete node;
  --count_;
  return object;
}

void CVList::UnlinkAll() {
  while (CIterator* node = First()) Unlink(node);
}
