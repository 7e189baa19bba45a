// The steps that the Load and Save of every persistent class share.
//
//   int Note::Save(MwStream* stream) {
//     return WriteRecordHead(stream, kNoteClsid) && stream->WriteString(author) && StringElem::Save(stream);
//   }
//   int Note::Load(MwStream* stream) {
//     return ReadRecordVersion(stream) && ReadOwnedString(stream, author) &&
//            ReadExpectedClsid(stream, kStringElemClsid) && StringElem::Load(stream);
//   }
#pragma once

#include <cstdint>
#include <memory>

#include "problems/model/owned_string.h"
#include "problems/model/persistent_object.h"

inline constexpr uint16_t kRecordVersion = 1;

// Writes the class identifier and the version; false also for a NULL stream.
inline bool WriteRecordHead(MwStream* stream, const GUID& clsid) {
  return stream && stream->WriteBytes(&clsid, sizeof clsid) && stream->WriteWord(kRecordVersion);
}

// False for a NULL stream and for any version but ours.
inline bool ReadRecordVersion(MwStream* stream) {
  uint16_t version = 0;
  return stream && stream->ReadWord(&version) && version == kRecordVersion;
}

inline bool ReadExpectedClsid(MwStream* stream, const GUID& expected) {
  GUID clsid = {};
  return stream->ReadBytes(&clsid, sizeof clsid) && clsid == expected;
}

// Replaces the string that `slot` owns by the next one of the stream.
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

// Reads a nested object with its identifier; null when there is none, it is damaged, or it is no `Class`.
template <class Class>
std::unique_ptr<Class> ReadNestedObject(MwStream* stream) {
  GUID clsid = {};
  MwPersistentObject* loaded = nullptr;
  if (!stream->ReadBytes(&clsid, sizeof clsid) || !stream->ReadObject(clsid, &loaded)) return nullptr;
  auto* wanted = dynamic_cast<Class*>(loaded);
  if (!wanted) delete loaded;
  return std::unique_ptr<Class>(wanted);
}
