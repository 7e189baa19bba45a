// Finding, adding and removing the files of the fix log.
#include "standins/mwprbmgr/fix_log.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "standins/mwprbmgr/storage.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace {

std::string LogFolder() { return StoragePath("FixLog"); }

std::string PathOfEntry(unsigned long number) { return mw::JoinPath(LogFolder(), mw::Format("%08lu.fix", number)); }

std::vector<unsigned long> StoredNumbers() {
  std::vector<unsigned long> numbers;
  for (const mw::FolderEntry& file : mw::ListFolder(LogFolder(), "*.fix")) {
    numbers.push_back(std::strtoul(file.name.c_str(), nullptr, 10));
  }
  std::ranges::sort(numbers);
  numbers.erase(std::ranges::unique(numbers).begin(), numbers.end());
  return numbers;
}

}  // namespace

int FixLog::GetEntries(MwItemList** entries) {
  return mw::Guarded(false, [&] { return Reload(); }) && HandOut(entries, entries_.Get());
}

int FixLog::RemoveEntry(MwLogEntry* entry) {
  return entry && mw::Guarded(false, [&] {
           const StorageLock lock;
           const auto& logged = static_cast<LogEntry&>(*entry);
           if (!lock || !logged.Load() || !mw::RemoveFile(logged.Path())) return false;
           entries_->Remove(entry);
           return true;
         });
}

LogEntry* FixLog::Add(const LoggedFix& fix, LogEntry* earlier) {
  const StorageLock lock;
  if (!lock) return nullptr;
  if (earlier && earlier->Extend(fix.steps.front())) return earlier;

  const std::vector<unsigned long> numbers = StoredNumbers();
  const std::string path = PathOfEntry(numbers.empty() ? 1 : numbers.back() + 1);
  return SaveStoredFile(path, EncodeLoggedFix(fix)) ? &Show(path, fix) : nullptr;
}

bool FixLog::ReplaceLast(LogEntry& entry, const std::string& text, const FixStep* step) {
  const StorageLock lock;
  if (!lock) return false;
  if (step) return entry.ReplaceLastStep(text, *step);
  return entry.StepCount() > 1 ? entry.DropLastStep() : RemoveEntry(&entry);
}

// A damaged file is passed over and left where it is.
bool FixLog::Reload() {
  const StorageLock lock;
  if (!lock) return false;
  entries_->RemoveAll();
  for (const unsigned long number : StoredNumbers()) {
    const std::string path = PathOfEntry(number);
    if (const std::optional<LoggedFix> fix = LoadLoggedFix(path)) Show(path, *fix);
  }
  return true;
}

LogEntry& FixLog::Show(const std::string& path, const LoggedFix& fix) {
  LogEntry& entry = everSeen_.try_emplace({path, fix.time}, path, fix).first->second;
  entry.Update(fix);
  entries_.Append<MwLogEntry>(&entry);
  return entry;
}
