// The steps that the Load and Save of the problem-class libraries' classes share. Each record is the class
// identifier, the version 1 as a word and the class's own fields, followed by the record of its base class unless that
// is MwPersistentObject or MW_ListElem, which store nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "problems/model/persistent_object.h"
#include "problems/model/problem.h"

// Apart from the product's own steps, which may be compiled into the same program.
namespace record {

inline constexpr uint16_t kRecordVersionOne = 1;

// False also for a NULL stream.
inline bool WriteRecordHead(MwStream* stream, const GUID& clsid) {
  return stream && stream->WriteBytes(&clsid, sizeof clsid) && stream->WriteWord(kRecordVersionOne);
}

// Reads the version word, which follows the identifier that the reader has taken already. False for a NULL stream.
inline bool ReadRecordVersion(MwStream* stream) {
  uint16_t version = 0;
  return stream && stream->ReadWord(&version) && version == kRecordVersionOne;
}

// The identifier that begins the record of a base class.
inline bool ReadExpectedClsid(MwStream* stream, const GUID& expected) {
  GUID clsid = {};
  return stream->ReadBytes(&clsid, sizeof clsid) && clsid == expected;
}

// Frees what `slot` owns and takes the stream's next string in its place.
inline bool ReadOwnedString(MwStream* stream, char*& slot) {
  FreeOwnedString(slot);
  return stream->ReadString(&slot);
}

inline bool ReadInt(MwStream* stream, int& value) {
  uint32_t stored = 0;
  if (!stream->ReadDword(&stored)) return false;
  value = static_cast<int>(stored);
  return true;
}

// A nested object with its identifier; null when there is none, it is damaged, or it is no `Class`.
template <class Class>
std::unique_ptr<Class> ReadNestedObject(MwStream* stream) {
  GUID clsid = {};
  MwPersistentObject* loaded = nullptr;
  if (!stream->ReadBytes(&clsid, sizeof clsid) || !stream->ReadObject(clsid, &loaded)) return nullptr;
  auto* wanted = dynamic_cast<Class*>(loaded);
  if (!wanted) delete loaded;
  return std::unique_ptr<Class>(wanted);
}

}  // namespace record
