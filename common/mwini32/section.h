// One section of a profile: its lines in file order, with an index that finds a key at once however many there are.
#pragma once

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mw::ini {

inline constexpr std::string_view kCommentKey = ";";

struct CachedKey {
  std::string name;
  std::string value;  // of a comment, the whole line

  bool IsComment() const { return name == kCommentKey; }
};

class CachedSection {
 public:
  explicit CachedSection(std::string_view name) : name_(name) {}
  CachedSection(const CachedSection&) = delete;
  CachedSection& operator=(const CachedSection&) = delete;

  const std::string& Name() const { return name_; }
  const std::list<CachedKey>& Keys() const { return keys_; }

  bool IsValueless() const { return valueless_; }
  void SetValueless(bool valueless) { valueless_ = valueless; }

  void BeginDuplicateKeys();
  void EndDuplicateKeys() { duplicateKeys_ = false; }
  bool HasDuplicateKeys() const { return duplicateKeys_; }

  // The first key of that name or, with duplicate keys, the first that has not been read yet. Comments are not found.
  const std::string* Read(std::string_view name);

  // Replaces or adds the key; without a value, deletes it or adds a bare word. With duplicate keys it always adds.
  void Write(std::string_view name, const char* value);

  void Append(std::string_view name, std::string_view value);
  bool Delete(std::string_view name, std::string_view value);
  void Clear();

 private:
  using Namesakes = std::vector<std::list<CachedKey>::iterator>;

  Namesakes* KeysNamed(std::string_view name);
  void Erase(Namesakes& namesakes, Namesakes::iterator key);

  std::string name_;
  bool valueless_ = false;
  bool duplicateKeys_ = false;
  std::list<CachedKey> keys_;
  std::unordered_map<std::string, Namesakes> index_;      // by the name in lower case
  std::unordered_map<const Namesakes*, size_t> visited_;  // how many of them have been read
};

}  // namespace mw::ini
