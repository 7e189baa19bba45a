#include "common/mwini32/section.h"

#include <algorithm>

#include "support/text.h"

namespace mw::ini {

void CachedSection::BeginDuplicateKeys() {
  duplicateKeys_ = true;
  visited_.clear();
}

const std::string* CachedSection::Read(std::string_view name) {
  const Namesakes* namesakes = KeysNamed(name);
  if (!namesakes) return nullptr;
  if (!duplicateKeys_) return &namesakes->front()->value;
  size_t& visited = visited_[namesakes];
  return visited < namesakes->size() ? &(*namesakes)[visited++]->value : nullptr;
}

void CachedSection::Write(std::string_view name, const char* value) {
  Namesakes* namesakes = duplicateKeys_ ? nullptr : KeysNamed(name);
  if (!namesakes) {
    Append(name, TextOf(value));
  } else if (value) {
    namesakes->front()->value = value;
  } else {
    Erase(*namesakes, namesakes->begin());
  }
}

void CachedSection::Append(std::string_view name, std::string_view value) {
  // The key joins the section last, so that running out of memory cannot leave it there unindexed.
  std::list<CachedKey> added{{std::string(name), std::string(value)}};
  if (name != kCommentKey) index_[ToLower(name)].push_back(added.begin());
  keys_.splice(keys_.end(), added);
}

bool CachedSection::Delete(std::string_view name, std::string_view value) {
  Namesakes* namesakes = KeysNamed(name);
  if (!namesakes) return false;
  const auto key =
      std::ranges::find_if(*namesakes, [&](auto candidate) { return EqualNoCase(candidate->value, value); });
  if (key == namesakes->end()) return false;
  Erase(*namesakes, key);
  return true;
}

void CachedSection::Clear() {
  visited_.clear();
  index_.clear();
  keys_.clear();
}

CachedSection::Namesakes* CachedSection::KeysNamed(std::string_view name) {
  const auto found = index_.find(ToLower(name));
  return found == index_.end() || found->second.empty() ? nullptr : &found->second;
}

void CachedSection::Erase(Namesakes& namesakes, Namesakes::iterator key) {
  keys_.erase(*key);
  namesakes.erase(key);
}

}  // namespace mw::ini
