// The entries of the lists. An item knows what its kind of object is called, how it is numbered and how it is released.
#pragma once

#include <cstring>
#include <new>
#include <type_traits>

#include "interfaces/mwputl32.h"

class MwListItem {
 public:
  MwListItem(void* object, MwListItem* previous, MwListItem* next)
      : object_(object), next_(next), previous_(previous) {}

  virtual void Delete() { delete this; }
  virtual bool MatchText(const char* key) = 0;
  virtual bool MatchId(int key) = 0;
  virtual void SetNext(MwListItem* next) { next_ = next; }
  virtual void SetPrevious(MwListItem* previous) { previous_ = previous; }
  virtual MwListItem* Next() { return next_; }
  virtual MwListItem* Previous() { return previous_; }
  virtual void* Object() { return object_; }
  // Releases the object and forgets it. The destructor does not.
  virtual void ReleaseObject() = 0;

 protected:
  virtual ~MwListItem() = default;

  static bool IsSameText(const char* key, const char* text) {
    return key && *key && text && std::strcmp(key, text) == 0;
  }

  void* object_;

 private:
  friend struct ListsLayout;
  MwListItem* next_;
  MwListItem* previous_;
};

// Holds an object of the problem manager. A kind without `kGetId` is never found by id.
template <class Held, auto kGetText, auto kGetId = nullptr>
class ObjectItem final : public MwListItem {
 public:
  using MwListItem::MwListItem;

  bool MatchText(const char* key) override {
    char* text = nullptr;
    return object_ && (AsHeld()->*kGetText)(&text) && IsSameText(key, text);
  }

  bool MatchId([[maybe_unused]] int key) override {
    if constexpr (std::is_null_pointer_v<decltype(kGetId)>) {
      return false;
    } else {
      int id = 0;
      return object_ && (AsHeld()->*kGetId)(&id) && id == key;
    }
  }

  void ReleaseObject() override {
    if (object_) AsHeld()->Release();
    object_ = nullptr;
  }

 private:
  Held* AsHeld() { return static_cast<Held*>(object_); }
};

class StringItem final : public MwListItem {
 public:
  using MwListItem::MwListItem;

  bool MatchText(const char* key) override { return IsSameText(key, static_cast<char*>(object_)); }
  bool MatchId(int) override { return false; }

  void ReleaseObject() override {
    auto* text = static_cast<char*>(object_);
    FreeStringSlot(&text);
    object_ = nullptr;
  }
};

class MwListItemFactory {
 public:
  virtual void Delete() = 0;
  // NULL when memory is short.
  virtual MwListItem* CreateItem(void* object, MwListItem* previous, MwListItem* next) = 0;

 protected:
  ~MwListItemFactory() = default;
};

template <class Item>
class ItemFactory final : public MwListItemFactory {
 public:
  void Delete() override { delete this; }

  MwListItem* CreateItem(void* object, MwListItem* previous, MwListItem* next) override {
    return new (std::nothrow) Item(object, previous, next);
  }
};
