// The list that holds problems, detail items and lines, and the base of its elements. The bodies lie in MWPUTL32.
#pragma once

#include <cstdint>
#include <vector>

#include "problems/model/persistent_object.h"

class MW_List;

// The key kind that MW_List::find is called with: the key that the element's own compare(key) takes.
inline constexpr int kPrimaryKey = 1;

class MWPUTL32_CLASS MW_ListElem : public MwPersistentObject {
 public:
  MW_ListElem();
  // Appends the new element to `owner`, which then owns it; NULL leaves it unlinked. The numbers select nothing.
  explicit MW_ListElem(MW_List* owner, int = 0, unsigned long = 0);

  // This class has no record of its own: both answer 1 for any stream and 0 for NULL, and it has no identifier.
  int Load(MwStream* stream) override;
  int Save(MwStream* stream) override;
  void GetCLSID(GUID* clsid) override;
  // An element of a list must be extracted before anyone but the list destroys it.
  ~MW_ListElem() override;

  // Both answer 0 when the element matches the key, as strcmp does. Here the key is the element's address.
  virtual int compare(unsigned short keyKind, const void* key);
  virtual int compare(const void* key);
  MW_INLINE_MEMBER virtual int is_dbl_linked() { return 0; }

 private:
  friend class MW_List;
  MW_ListElem* next_ = nullptr;
  MW_ListElem* previous_ = nullptr;
  uint16_t linked_ = 0;
};

// Every element can be walked in both directions, so this form differs only in saying so, and in its size.
class MWPUTL32_CLASS MW_DblListElem : public MW_ListElem {
 public:
  using MW_ListElem::MW_ListElem;
  MW_INLINE_MEMBER int is_dbl_linked() override { return 1; }

 private:
  [[maybe_unused]] uint32_t reserved_ = 0;  // the place of a link that the classes derived from this one expect
};

// Keeps its elements in the order of insertion and destroys those that are still linked when it goes.
class MWPUTL32_CLASS MW_List {
 public:
  MW_List();

  MW_INLINE_MEMBER virtual int is_sorted() { return 0; }
  virtual ~MW_List();

  MW_INLINE_MEMBER unsigned long get_num() const { return count_; }
  MW_INLINE_MEMBER int list_empty() const { return count_ == 0 || !first_ || !last_; }

  // Each answers NULL when there is no such element.
  MW_ListElem* get_first(int = 1) const;
  MW_ListElem* get_next(const MW_ListElem* elem) const;
  MW_ListElem* get_prev(const MW_ListElem* elem) const;
  MW_ListElem* find(int keyKind, const void* key) const;

  // Link `elem` beside `where`, an element of this list; a NULL `where` means before the first or after the last.
  // 0 when `elem` is NULL or in a list already. The last argument selects nothing.
  int insert_before(MW_ListElem* where, MW_ListElem* elem, int = 0);
  int insert_after(MW_ListElem* where, MW_ListElem* elem, int = 0);

  // Unlinks an element of this list and hands it to the caller; NULL when it is in no list.
  MW_ListElem* extract(MW_ListElem* elem);

 private:
  int Link(MW_ListElem* previous, MW_ListElem* elem, MW_ListElem* next);

  uint32_t count_ = 0;
  MW_ListElem* first_ = nullptr;
  MW_ListElem* last_ = nullptr;
  [[maybe_unused]] uint32_t reserved_ = 0;  // keeps the size on which the problem libraries rely
};

#if defined(_WIN32)
static_assert(sizeof(MW_ListElem) == 16 && sizeof(MW_DblListElem) == 20 && sizeof(MW_List) == 20);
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
