// Lays the journal out in a shared section: a header with a hash table, then the entries in the order of their making.
#include "standins/capture/journal.h"

#include <algorithm>

#include "standins/hooking/native_api.h"
#include "standins/hooking/process_list.h"
#include "support/system.h"
#include "support/text.h"

namespace capture {
namespace {

// Address space only, until it is used: enough for some 200,000 paths.
constexpr DWORD kReservedSize = 32 * 1024 * 1024;
constexpr DWORD kCommitStep = 256 * 1024;
constexpr size_t kBucketCount = 16 * 1024;
constexpr size_t kEntryAlignment = 8;
constexpr unsigned kTriesBeforeSleeping = 50;

constexpr size_t RoundUp(size_t size, size_t step) { return (size + step - 1) / step * step; }

// FNV-1a.
DWORD Hash(std::wstring_view foldedPath) {
  DWORD hash = 2166136261;
  for (const wchar_t c : foldedPath) {
    hash = (hash ^ c) * 16777619;
  }
  return hash;
}

std::string NewJournalName() {
  static std::atomic<DWORD> serial;
  return hooking::GlobalName(
      mw::Format("MendwellJournal.%lu.%lu.%lu", GetCurrentProcessId(), GetTickCount(), ++serial));
}

}  // namespace

// A watched process can be killed at any instruction, so an entry is complete before one of these words links it in.
struct Journal::Header {
  std::atomic<DWORD> lockOwner;  // a thread id
  std::atomic<JournalState> state;
  std::atomic<bool> incomplete;
  std::atomic<JournalOffset> lastPath;
  std::atomic<JournalOffset> lastMember;
  bool followChildren;
  DWORD monitorProcessId;
  DWORD used;
  DWORD lastBackupNumber;
  wchar_t folder[MAX_PATH];
  JournalOffset buckets[kBucketCount];
};

Journal::Journal(std::string name, mw::Handle section)
    : name_(std::move(name)),
      section_(std::move(section)),
      view_(section_ ? MapViewOfFile(section_.Get(), FILE_MAP_WRITE, 0, 0, 0) : nullptr) {}

std::unique_ptr<Journal> Journal::Create(std::wstring_view folder, bool followChildren, JournalState state) {
  const std::string name = NewJournalName();
  mw::Handle section(
      CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE | SEC_RESERVE, 0, kReservedSize, name.c_str()));
  std::unique_ptr<Journal> journal(new Journal(name, std::move(section)));
  if (folder.size() >= MAX_PATH || !journal->Commit(sizeof(Header))) return nullptr;
  Header& header = journal->header();
  header.state = state;
  header.followChildren = followChildren;
  header.monitorProcessId = GetCurrentProcessId();
  header.used = RoundUp(sizeof(Header), kEntryAlignment);
  folder.copy(header.folder, folder.size());
  return journal;
}

std::unique_ptr<Journal> Journal::Open(const std::string& name) {
  mw::Handle section(OpenFileMappingA(FILE_MAP_WRITE, FALSE, name.c_str()));
  std::unique_ptr<Journal> journal(new Journal(name, std::move(section)));
  return journal->Commit(sizeof(Header)) ? std::move(journal) : nullptr;
}

std::wstring_view Journal::Folder() const { return header().folder; }

DWORD Journal::MonitorProcessId() const { return header().monitorProcessId; }

bool Journal::FollowsChildren() const { return header().followChildren; }

JournalState Journal::State() const { return header().state; }

void Journal::SetState(JournalState state) { header().state = state; }

std::wstring Journal::BackupPath(DWORD number) const {
  return std::wstring(Folder()) + L'\\' + mw::Widen(BackupName(number));
}

DWORD Journal::NextBackupNumber() { return ++header().lastBackupNumber; }

void Journal::MarkIncomplete() { header().incomplete = true; }

bool Journal::IsIncomplete() const { return header().incomplete; }

void Journal::lock() {
  const DWORD self = GetCurrentThreadId();
  for (unsigned tries = 0;; ++tries) {
    DWORD owner = 0;
    if (header().lockOwner.compare_exchange_strong(owner, self)) break;
    const bool waitedLong = tries >= kTriesBeforeSleeping;
    if (waitedLong && hooking::HasThreadEnded(owner) && header().lockOwner.compare_exchange_strong(owner, self)) break;
    Sleep(waitedLong ? 1 : 0);
  }
  Commit(header().used);  // Cannot fail: whoever added the entries has paid for the pages.
}

void Journal::unlock() { header().lockOwner = 0; }

bool Journal::IsLockedByThisThread() const { return header().lockOwner == GetCurrentThreadId(); }

bool Journal::Commit(DWORD size) {
  if (size <= committed_) return true;
  const DWORD wanted = RoundUp(size, kCommitStep);
  if (!view_ || wanted > kReservedSize || VirtualAlloc(view_.Get(), wanted, MEM_COMMIT, PAGE_READWRITE) == nullptr) {
    return false;
  }
  committed_ = wanted;
  return true;
}

template <typename Entry>
Entry* Journal::At(JournalOffset offset) {
  return offset != 0 ? reinterpret_cast<Entry*>(static_cast<BYTE*>(view_.Get()) + offset) : nullptr;
}

template <typename Entry>
std::vector<Entry*> Journal::List(JournalOffset last) {
  std::vector<Entry*> entries;
  for (Entry* entry = At<Entry>(last); entry != nullptr; entry = At<Entry>(entry->previous)) {
    entries.push_back(entry);
  }
  std::ranges::reverse(entries);
  return entries;
}

// Room for an entry, followed by `text`; 0 when there is none.
JournalOffset Journal::Allocate(size_t entrySize, std::wstring_view text) {
  const JournalOffset offset = header().used;
  const DWORD end = offset + RoundUp(entrySize + (text.size() + 1) * sizeof(wchar_t), kEntryAlignment);
  if (!Commit(end)) {
    MarkIncomplete();
    return 0;
  }
  header().used = end;
  *std::ranges::copy(text, At<wchar_t>(offset + entrySize)).out = L'\0';
  return offset;
}

JournalOffset& Journal::Bucket(DWORD hash) { return header().buckets[hash % kBucketCount]; }

bool Journal::HasPath(std::wstring_view path) {
  const std::wstring folded = Folded(path);
  const DWORD hash = Hash(folded);
  for (auto* entry = At<PathEntry>(Bucket(hash)); entry != nullptr; entry = At<PathEntry>(entry->nextInBucket)) {
    if (entry->hash == hash && Folded(entry->Path()) == folded) return true;
  }
  return false;
}

void Journal::AddPath(std::wstring_view path, const FileState& before, DWORD backupNumber, DWORD error) {
  const DWORD hash = Hash(Folded(path));
  const JournalOffset offset = Allocate(sizeof(PathEntry), path);
  if (offset == 0) return;
  *At<PathEntry>(offset) = {header().lastPath, Bucket(hash), hash, before, backupNumber, error};
  header().lastPath = offset;
  Bucket(hash) = offset;
}

std::vector<const PathEntry*> Journal::Paths() { return List<const PathEntry>(header().lastPath); }

JournalOffset Journal::Mark() const { return header().lastPath; }

void Journal::RetractPaths(JournalOffset mark) {
  while (header().lastPath != mark) {
    const JournalOffset offset = header().lastPath;
    const PathEntry& entry = *At<PathEntry>(offset);
    Bucket(entry.hash) = entry.nextInBucket;
    header().lastPath = entry.previous;
    if (entry.backupNumber != 0) {
      Discard(BackupPath(entry.backupNumber));
      header().lastBackupNumber = entry.backupNumber - 1;
    }
    if (offset > header().lastMember) {
      header().used = offset;  // A program that keeps trying in vain must not fill the journal.
    }
  }
}

Member* Journal::FindMember(DWORD processId) {
  Member* member = At<Member>(header().lastMember);
  while (member != nullptr && member->processId != processId) {
    member = At<Member>(member->previous);
  }
  return member;
}

Member* Journal::AddMember(DWORD processId, std::wstring_view name, bool guest) {
  const JournalOffset offset = Allocate(sizeof(Member), name);
  if (offset == 0) return nullptr;
  *At<Member>(offset) = {.previous = header().lastMember, .processId = processId, .guest = guest};
  header().lastMember = offset;
  return At<Member>(offset);
}

std::vector<Member*> Journal::Members() { return List<Member>(header().lastMember); }

std::string BackupName(DWORD number) { return mw::Format("%05lu", number); }

}  // namespace capture
