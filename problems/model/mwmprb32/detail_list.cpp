// The list of owned strings that carries parameters and detail texts into a problem.
#include <mbstring.h>

#include <utility>

#include "problems/model/mwmprb32/counted_array.h"
#include "problems/model/mwmprb32/data_lists.h"

namespace {

bool OneBeginsWithTheOther(const char* first, const char* second) {
  const size_t shorter = std::min(std::strlen(first), std::strlen(second));
  return shorter > 0 && _mbsnbicmp(reinterpret_cast<const unsigned char*>(first),
                                   reinterpret_cast<const unsigned char*>(second), shorter) == 0;
}

}  // namespace

MwDetailList& MwDetailList::operator=(const MwDetailList& other) = default;

MwDetailList::~MwDetailList() { empty(); }

int MwDetailList::add(char* text) { return insert(count_, text); }

int MwDetailList::insert(int position, char* text) {
  char* copy = NewOwnedString(text);
  if (copy && InsertIntoArray(entries_, count_, position, copy)) return 1;
  FreeOwnedString(copy);
  return 0;
}

void MwDetailList::empty() {
  FreeOwnedStrings(entries_, count_);
  count_ = 0;
}

uint16_t MwDetailList::count() { return count_; }

uint16_t MwDetailList::find(char* text) {
  for (uint16_t i = 0; text && i < count_; ++i) {
    if (entries_[i] && OneBeginsWithTheOther(entries_[i], text)) return i;
  }
  return kNoEntry;
}

char* MwDetailList::entry(int index) { return std::as_const(*this).entry(index); }
