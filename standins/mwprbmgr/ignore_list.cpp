// The ignore list and its file.
#include "standins/mwprbmgr/ignore_list.h"

#include <algorithm>

#include "standins/mwprbmgr/sealed_record.h"
#include "standins/mwprbmgr/storage.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace {

using IgnoredProblems = std::vector<IgnoredProblem>;

constexpr std::string_view kTag = "MWI1";

std::string ListPath() { return StoragePath("Ignored.dat"); }

bool SaveList(const IgnoredProblems& problems) {
  SealedWriter writer(kTag);
  writer.List(problems, [](SealedWriter& out, const IgnoredProblem& problem) {
    out.CountedText(problem.id);
    out.CountedText(problem.description);
    out.Time(problem.time);
  });
  return SaveStoredFile(ListPath(), writer.Seal());
}

// Nothing when the file is there but cannot be read. A damaged file is set aside, and the list starts anew.
std::optional<IgnoredProblems> LoadList() {
  const std::string path = ListPath();
  const std::optional<std::string> bytes = mw::ReadWholeFile(path);
  if (!bytes) return mw::LastErrorIsNotFound() ? std::optional(IgnoredProblems{}) : std::nullopt;

  FieldReader reader = Unseal(*bytes, kTag);
  IgnoredProblems problems = ReadList(reader, [](FieldReader& in) {
    return IgnoredProblem{in.CountedText(), in.CountedText(), ReadTime(in)};
  });
  if (reader && reader.AtEnd()) return problems;
  if (!MoveFileA(path.c_str(), mw::UnusedPath(mw::FolderOf(path), ".bad").c_str())) return std::nullopt;
  return IgnoredProblems{};
}

}  // namespace

IgnoreEntry::IgnoreEntry(const IgnoredProblem& problem)
    : id_(problem.id),
      description_(problem.description),
      disabled_(TimeText(problem.time) + ' ' + DateText(problem.time)) {}

IgnoreList::IgnoreList()
    : revisionMapping_(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(LONG),
                                          "MendwellIgnoreListRevision")),
      revisionView_(revisionMapping_ ? MapViewOfFile(revisionMapping_.Get(), FILE_MAP_WRITE, 0, 0, 0) : nullptr) {}

// Starts from the file, not from what is shown, so that no change of another process is lost.
template <class Edit>
bool IgnoreList::Change(Edit edit) {
  const StorageLock lock;
  const std::optional<IgnoredProblems> stored = lock ? LoadList() : std::nullopt;
  if (!stored) return false;
  IgnoredProblems edited = *stored;
  edit(edited);
  if (edited != *stored) {
    if (!SaveList(edited)) return false;
    if (SharedRevision()) InterlockedIncrement(SharedRevision());
  }
  Show(edited);
  return true;
}

bool IgnoreList::Reload() {
  return Change([](IgnoredProblems&) {});
}

void IgnoreList::Show(const IgnoredProblems& problems) {
  byId_.clear();
  entries_->RemoveAll();
  for (const IgnoredProblem& problem : problems) {
    IgnoreEntry& entry = everSeen_.try_emplace(problem, problem).first->second;
    byId_.emplace(problem.id, &entry);
    entries_.Append<MwIgnoreEntry>(&entry);
  }
  if (SharedRevision()) shownRevision_ = *SharedRevision();
}

int IgnoreList::Add(const char* id, const char* description) {
  if (!id || !*id) return 0;
  return mw::Guarded(false, [&] {
    return Change([&](IgnoredProblems& problems) {
      if (std::ranges::count(problems, id, &IgnoredProblem::id) > 0) return;
      problems.push_back({id, std::string(mw::TextOf(description)), CurrentTime()});
    });
  });
}

bool IgnoreList::RemoveId(const std::string& id) {
  return Change([&](IgnoredProblems& problems) {
    std::erase_if(problems, [&](const IgnoredProblem& problem) { return problem.id == id; });
  });
}

int IgnoreList::Remove(MwIgnoreEntry* entry) {
  char* id = nullptr;
  return entry && entry->GetId(&id) && Contains(id) && mw::Guarded(false, [&] { return RemoveId(id); });
}

int IgnoreList::Find(const char* id, MwIgnoreEntry** entry) {
  if (!id) return 0;
  return mw::Guarded(0, [&] {
    if (!SharedRevision() || shownRevision_ != *SharedRevision()) Reload();
    const auto found = byId_.find(std::string_view(id));
    return found == byId_.end() ? 0 : HandOut(entry, found->second);
  });
}

int IgnoreList::Contains(const char* id) {
  MwIgnoreEntry* entry = nullptr;
  return Find(id, &entry);
}

int IgnoreList::GetEntries(MwItemList** entries) {
  return mw::Guarded(false, [&] { return Reload(); }) && HandOut(entries, entries_.Get());
}
