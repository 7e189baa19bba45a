// The bodies of the classes in interfaces/problem_classes.h. A library passes DEFINE_PROBLEM_CLASS to its own rows.
// Include this file in place of that one: it decides that the classes are exported.
#pragma once

#define MW_DEFINE_PROBLEM_CLASSES

#include <algorithm>
#include <span>
#include <type_traits>

#include "interfaces/problem_classes.h"
#include "standins/problem_classes/record_steps.h"

// MwPersistentObject and MW_ListElem have no record.
template <class Base>
inline constexpr bool kHasRecord = !std::is_same_v<Base, MwPersistentObject> && !std::is_same_v<Base, MW_ListElem>;

template <class Base>
int LoadProblemClass(MwStream* stream, std::span<char*> fields, [[maybe_unused]] Base& base) {
  const auto readField = [&](char*& field) { return record::ReadOwnedString(stream, field); };
  if (!record::ReadRecordVersion(stream) || !std::ranges::all_of(fields, readField)) return 0;
  if constexpr (kHasRecord<Base>) {
    GUID baseClsid = {};
    base.Base::GetCLSID(&baseClsid);
    return record::ReadExpectedClsid(stream, baseClsid) && base.Base::Load(stream);
  }
  return 1;
}

template <class Base>
int SaveProblemClass(MwStream* stream, const GUID& clsid, std::span<char*> fields, [[maybe_unused]] Base& base) {
  const auto writeField = [&](char* field) { return stream->WriteString(field) != 0; };
  if (!record::WriteRecordHead(stream, clsid) || !std::ranges::all_of(fields, writeField)) return 0;
  if constexpr (kHasRecord<Base>) return base.Base::Save(stream);
  return 1;
}

#define DEFINE_PROBLEM_CLASS(Name, Base, kFieldCount)                                                        \
  Name::Name() = default;                                                                                    \
  Name::~Name() { std::ranges::for_each(fields, FreeOwnedString); }                                          \
  int Name::Load(MwStream* stream) { return LoadProblemClass<Base>(stream, fields, *this); }                 \
  int Name::Save(MwStream* stream) { return SaveProblemClass<Base>(stream, k##Name##Clsid, fields, *this); } \
  void Name::GetCLSID(GUID* clsid) { *clsid = k##Name##Clsid; }
