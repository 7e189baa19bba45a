// The way to the problem manager's ignore list, and the texts of its entries.
#pragma once

#include <optional>
#include <string>

#include "interfaces/mwprbmgr.h"

// Null when the problem manager cannot be had; the next call then tries again.
MwIgnoreList* BindIgnoreList();

// Null when the list cannot be enumerated.
MwItemList* IgnoredEntries();

struct EntryTexts {
  std::string id;
  std::string description;
  std::string dates;  // the disabled date, a blank and the expiration date
};

std::optional<EntryTexts> TextsOf(MwIgnoreEntry& entry);
