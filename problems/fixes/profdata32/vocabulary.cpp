// Looks terms up by id, by name and by their extra value.
#include "problems/fixes/profdata32/vocabulary.h"

#include <algorithm>
#include <iterator>

#include "support/text.h"

namespace profdata {

const char* NameOf(Vocabulary vocabulary, uint16_t id) {
  const auto term = std::ranges::find(vocabulary, id, &Term::id);
  return term == vocabulary.end() ? "" : term->name;
}

const Term* FindTerm(Vocabulary vocabulary, std::string_view name) {
  const auto term =
      std::ranges::find_if(vocabulary, [&](const Term& each) { return mw::EqualNoCase(each.name, name); });
  return term == vocabulary.end() ? nullptr : &*term;
}

std::vector<Term> TermsWithExtra(Vocabulary vocabulary, uint16_t extra) {
  std::vector<Term> terms;
  std::ranges::copy_if(vocabulary, std::back_inserter(terms), [&](const Term& term) { return term.extra == extra; });
  return terms;
}

}  // namespace profdata
