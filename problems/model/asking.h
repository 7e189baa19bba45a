// The answers that the problem manager's objects give through out pointers, as values. Nothing means that they failed.
//
//   const auto text = AskText(entry, &MwLogEntry::GetText);
//   const auto details = AskList<MwLogDetail>(entry, &MwLogEntry::GetDetails);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "interfaces/mwprbmgr.h"

template <class Object>
std::optional<std::string> AskText(Object& object, int (Object::*getText)(char**)) {
  char* text = nullptr;
  if (!(object.*getText)(&text) || !text) return std::nullopt;
  return text;
}

// Null when the object does not hand the part out.
template <class Object, class Part>
Part* AskPart(Object* object, int (Object::*getPart)(Part**)) {
  Part* part = nullptr;
  return object && (object->*getPart)(&part) ? part : nullptr;
}

template <class Item, class Object>
std::optional<std::vector<Item*>> AskList(Object& object, int (Object::*getList)(MwItemList**)) {
  MwItemList* list = AskPart(&object, getList);
  if (!list) return std::nullopt;
  return ItemsOf<Item>(*list);
}
