// The list that holds problems, detail items and lines, and the base of its elements. The bodies lie in MWPUTL32.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "problems/model/persistent_object.h"

class MW_List;
struct ListLayout;
struct ListLinks;

// The key kind that MW_List::find is called with: the key that the element's own compare(key) takes.
inline constexpr int kPrimaryKey = 1;

class MWPUTL32_CLASS MW_ListElem : public MwPersistentObject {
 public:
  MW_ListElem();
  // Appends the new element to `owner`, which then owns it; NULL leaves it unlinked. The numbers select nothing.
  explicit MW_ListElem(MW_List* owner, int = 0, unsigned long = 0);
  // A copy shares the links of its source and so must never be linked or unlinked.
  MW_SHALLOW_COPY(MW_ListElem);

  // This class has no record of its own: both answer 1 for any stream and 0 for NULL, and it has no identifier.
  int Load(MwStream* stream) override;
  int Save(MwStream* stream) override;
  void GetCLSID(GUID* clsid) override;
  // An element of a list must be extracted before anyone but the list destroys it.
  ~MW_ListElem() override;

  // Both answer 0 when the element matches the key, as strcmp does. Here the key is the element's address.
  virtual int compare(unsigned short keyKind, void* key);
  virtual int compare(void* key);
  MW_INLINE_MEMBER virtual int is_dbl_linked() { return 0; }

 private:
  friend class MW_List;
  friend struct ListLayout;
  friend struct ListLinks;
  MW_ListElem* next_ = nullptr;
  MW_ListElem* previous_ = nullptr;
  uint16_t linked_ = 0;
};

// Every element can be walked in both directions, so this form differs only in saying so, and in its size. All its
// members are written here.
class MW_DblListElem : public MW_ListElem {
 public:
  using MW_ListElem::MW_ListElem;
  MW_SHALLOW_COPY(MW_DblListElem);
  MW_INLINE_MEMBER int is_dbl_linked() override { return 1; }

 private:
  friend struct ListLayout;
  [[maybe_unused]] uint32_t reserved_ = 0;  // the place of a link that the classes derived from this one expect
};

// Keeps its elements in the order of insertion and destroys those that are still linked when it goes.
class MWPUTL32_CLASS MW_List {
 public:
  MW_List();
  // A copy shares the elements of its source, so only one of the two may ever be destroyed.
  MW_SHALLOW_COPY(MW_List);

  MW_INLINE_MEMBER virtual int is_sorted() { return 0; }
  virtual ~MW_List();

  MW_INLINE_MEMBER unsigned long get_num() { return count_; }
  MW_INLINE_MEMBER int list_empty() { return count_ == 0 || !first_ || !last_; }

  // Each answers NULL when there is no such element.
  MW_ListElem* get_first(int);
  MW_ListElem* get_next(MW_ListElem* elem);
  MW_ListElem* get_prev(MW_ListElem* elem);
  MW_ListElem* find(int keyKind, void* key);

  // Link `elem` beside `where`, an element of this list; a NULL `where` means before the first or after the last.
  // 0 when `elem` is NULL or in a list already. The last argument selects nothing.
  int insert_before(MW_ListElem* where, MW_ListElem* elem, int);
  int insert_after(MW_ListElem* where, MW_ListElem* elem, int);

  // Unlinks an element of this list and hands it to the caller; NULL when it is in no list.
  MW_ListElem* extract(MW_ListElem* elem);

  // The same for a list that the caller may not change. These are compiled into each caller, and only the forms above
  // are the library's.
  unsigned long get_num() const { return count_; }
  int list_empty() const { return count_ == 0 || !first_ || !last_; }
  MW_ListElem* get_first(int kind = 1) const { return Mutable().get_first(kind); }
  // NOLINTBEGIN(cppcoreguidelines-pro-type-const-cast): none of the library's members changes what it only reads
  MW_ListElem* get_next(const MW_ListElem* elem) const { return Mutable().get_next(const_cast<MW_ListElem*>(elem)); }
  MW_ListElem* get_prev(const MW_ListElem* elem) const { return Mutable().get_prev(const_cast<MW_ListElem*>(elem)); }
  MW_ListElem* find(int keyKind, const void* key) const { return Mutable().find(keyKind, const_cast<void*>(key)); }
  // NOLINTEND(cppcoreguidelines-pro-type-const-cast)
  int insert_before(MW_ListElem* where, MW_ListElem* elem) { return insert_before(where, elem, 0); }
  int insert_after(MW_ListElem* where, MW_ListElem* elem) { return insert_after(where, elem, 0); }

 private:
  friend struct ListLayout;
  friend struct ListLinks;  // the library's own
  MW_List& Mutable() const {
    return const_cast<MW_List&>(*this);  // NOLINT(cppcoreguidelines-pro-type-const-cast): see above
  }

  uint32_t count_ = 0;
  MW_ListElem* first_ = nullptr;
  MW_ListElem* last_ = nullptr;
  [[maybe_unused]] uint32_t reserved_ = 0;  // keeps the size on which the problem libraries rely
};

MW_DEFINE_SHALLOW_COPY(MW_ListElem);
MW_DEFINE_SHALLOW_COPY(MW_DblListElem);
MW_DEFINE_SHALLOW_COPY(MW_List);

#if defined(_WIN32)
// The places of the members after the virtual table, on which the problem libraries rely.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
struct ListLayout {
  static_assert(sizeof(MwPersistentObject) == 4);
  static_assert(sizeof(MW_ListElem) == 16 && offsetof(MW_ListElem, next_) == 4 &&
                offsetof(MW_ListElem, previous_) == 8 && offsetof(MW_ListElem, linked_) == 12);
  static_assert(sizeof(MW_DblListElem) == 20 && offsetof(MW_DblListElem, reserved_) == 16);
  static_assert(sizeof(MW_List) == 20 && offsetof(MW_List, count_) == 4 && offsetof(MW_List, first_) == 8 &&
                offsetof(MW_List, last_) == 12 && offsetof(MW_List, reserved_) == 16);
};
#pragma GCC diagnostic pop
#endif

// The elements of a list that holds only `Elem`s, in order; none for NULL.
template <class Elem>
std::vector<Elem*> ElementsOf(const MW_List* list) {
  std::vector<Elem*> elements;
  if (!list) return elements;
  for (MW_ListElem* elem = list->get_first(); elem; elem = list->get_next(elem)) {
    elements.push_back(static_cast<Elem*>(elem));
  }
  return elements;
}
