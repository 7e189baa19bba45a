// The encoding of words, strings and nested objects in a stream.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "interfaces/mwputl32_stream.h"
#include "standins/mwputl32/object_factory.h"

static_assert(std::endian::native == std::endian::little, "words are stored as they lie in memory");

namespace {

// Stands in place of a string's length for NULL.
constexpr uint32_t kNullString = 0xFFFFFFFF;

// Far deeper than any class nests, and shallow enough that a forged record cannot exhaust the stack.
constexpr int kDeepestNesting = 16;

}  // namespace

int MwMemoryStream::ReadString(char** text) {
  uint32_t length = 0;
  if (!text || !ReadDword(&length)) return 0;
  if (length == kNullString) {
    *text = nullptr;
    return 1;
  }
  if (length > UnreadCount()) return 0;
  auto* copy = static_cast<char*>(std::calloc(length + 1, 1));
  if (!copy || !ReadBytes(copy, length) || std::strlen(copy) != length) {
    std::free(copy);
    return 0;
  }
  *text = copy;
  return 1;
}

int MwMemoryStream::ReadWord(uint16_t* value) { return ReadBytes(value, sizeof *value); }

int MwMemoryStream::ReadDword(uint32_t* value) { return ReadBytes(value, sizeof *value); }

int MwMemoryStream::ReadObject(GUID clsid, MwPersistentObject** object) {
  if (!object || nesting_ == kDeepestNesting) return 0;
  if (clsid == kNoObjectClsid) {
    *object = nullptr;
    return 1;
  }
  ++nesting_;
  const int loaded = LoadWithFactory(this, clsid, object);
  --nesting_;
  return loaded;
}

int MwMemoryStream::ReadBytes(void* buffer, uint32_t count) {
  if ((!buffer && count > 0) || count > UnreadCount()) return 0;
  std::copy_n(bytes_.begin() + position_, count, static_cast<char*>(buffer));
  position_ += count;
  return 1;
}

int MwMemoryStream::WriteString(char* text) {
  if (!text) return WriteDword(kNullString);
  const auto length = static_cast<uint32_t>(std::strlen(text));
  return WriteDword(length) && WriteBytes(text, length);
}

int MwMemoryStream::WriteWord(uint16_t value) { return WriteBytes(&value, sizeof value); }

int MwMemoryStream::WriteDword(uint32_t value) { return WriteBytes(&value, sizeof value); }

int MwMemoryStream::WriteObject(MwPersistentObject* object) {
  if (!object) return WriteBytes(&kNoObjectClsid, sizeof kNoObjectClsid);
  GUID clsid = {};
  object->GetCLSID(&clsid);
  // A bare list element would write nothing and succeed, and the stream could not be read back.
  return clsid != kNoObjectClsid && object->Save(this);
}

int MwMemoryStream::WriteBytes(const void* buffer, uint32_t count) {
  if (!buffer && count > 0) return 0;
  try {
    bytes_.append(static_cast<const char*>(buffer), count);
  } catch (const std::exception&) {
    return 0;
  }
  return 1;
}
