// How the manager's objects own their lists and answer through out pointers.
#pragma once

#include <memory>
#include <new>
#include <string>
#include <type_traits>

#include "problems/model/mwlists/mwlists.h"

// A list of mwlists, which does not own its objects. Running out of memory throws.
template <class List>
class OwnedList {
 public:
  explicit OwnedList(List* list) : list_(list) {
    if (!list) throw std::bad_alloc();
  }

  List* Get() const { return list_.get(); }
  List* operator->() const { return list_.get(); }

  // `Interface` is the type to which callers cast the list's objects.
  template <class Interface>
  void Append(std::type_identity_t<Interface>* object) {
    if (!list_->Add(object)) throw std::bad_alloc();
  }

 private:
  struct Releaser {
    void operator()(List* list) const { list->Release(); }
  };

  std::unique_ptr<List, Releaser> list_;
};

using ItemList = OwnedList<MwItemList>;

template <class Value>
int HandOut(Value* out, std::type_identity_t<Value> value) {
  if (out) *out = value;
  return out != nullptr;
}

inline int HandOutText(char** out, std::string& text) { return HandOut(out, text.data()); }
