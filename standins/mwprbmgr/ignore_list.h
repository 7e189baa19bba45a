// The problems that the user does not want to hear of again. All processes share the list through its file.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/mwprbmgr.h"
#include "standins/mwprbmgr/handing_out.h"
#include "support/handle.h"

struct IgnoredProblem {
  std::string id;
  std::string description;
  uint64_t time = 0;

  auto operator<=>(const IgnoredProblem&) const = default;
};

class IgnoreEntry final : public MwIgnoreEntry {
 public:
  explicit IgnoreEntry(const IgnoredProblem& problem);

  void Release() override {}
  int GetId(char** id) override { return HandOutText(id, id_); }
  int GetDescription(char** text) override { return HandOutText(text, description_); }
  int GetDisabledDate(char** text) override { return HandOutText(text, disabled_); }
  int GetExpirationDate(char** text) override { return HandOutText(text, expiration_); }

 private:
  std::string id_;
  std::string description_;
  std::string disabled_;
  std::string expiration_ = "Never";
};

class IgnoreList final : public MwIgnoreList {
 public:
  IgnoreList();

  int Add(const char* id, const char* description) override;
  int Remove(MwIgnoreEntry* entry) override;
  int Find(const char* id, MwIgnoreEntry** entry) override;
  int Contains(const char* id) override;
  int GetEntries(MwItemList** entries) override;

  // True when the id is not on the list afterwards.
  bool RemoveId(const std::string& id);

 private:
  template <class Edit>
  bool Change(Edit edit);
  bool Reload();
  void Show(const std::vector<IgnoredProblem>& problems);
  LONG* SharedRevision() const { return static_cast<LONG*>(revisionView_.Get()); }

  std::map<IgnoredProblem, IgnoreEntry> everSeen_;  // callers keep pointers, also to removed entries
  std::map<std::string, IgnoreEntry*, std::less<>> byId_;
  ItemList entries_{CreateMwLmaProblemList()};

  // Every process counts its changes here, which spares the thousands of lookups of a check-up a visit to the disk.
  mw::Handle revisionMapping_;
  mw::MappedView revisionView_;
  std::optional<LONG> shownRevision_;
};
