// The hashed record file of collected names.
#include "undo/archive/adding/name_index.h"

#include "support/path.h"
#include "undo/archive/formats/zip_records.h"
#include "undo/archive/io/names.h"

namespace archive {
namespace {

constexpr uint32_t kBucketCount = 32749;
constexpr uint32_t kNoRecord = UINT32_MAX;

// The part of a record that changes. It comes first.
struct Status {
  FileFacts facts;
  CollectedFile::State state;
};

// The stored name and the path follow it.
struct RecordHeader {
  Status status;
  uint32_t nextInBucket;
  uint32_t nameLength;
  uint32_t pathLength;
};

std::string KeyOf(const std::string& storedName) { return mw::FoldCase(FromOem(ToOem(storedName))); }

uint32_t BucketOf(const std::string& key) {
  uint32_t hash = 0;
  for (const char byte : key) hash = (hash * 256 + static_cast<uint8_t>(byte)) % kBucketCount;
  return hash;
}

}  // namespace

NameIndex::NameIndex(OwnFiles& ownFiles) : buckets_(kBucketCount, kNoRecord), file_(ownFiles) {}

bool NameIndex::ArchiveAddName(const CollectedFile& file) {
  if (ArchiveFindName(file.storedName)) return false;
  if (count_ == kMaxEntries) throw Error{kTooManyEntries};
  uint32_t& bucket = buckets_[BucketOf(KeyOf(file.storedName))];
  const RecordHeader header{{file.facts, file.state}, bucket, file.storedName.size(), file.path.size()};
  const auto offset = static_cast<uint32_t>(file_.File().Written());
  ArchiveWriteBlock(file_.File(), BytesOf(header) + file.storedName + file.path);
  bucket = offset;
  ++count_;
  return true;
}

std::optional<CollectedFile> NameIndex::ArchiveFindName(const std::string& storedName) {
  const std::string key = KeyOf(storedName);
  for (uint32_t offset = buckets_[BucketOf(key)]; offset != kNoRecord;) {
    Record record = ReadRecord(offset);
    if (KeyOf(record.file.storedName) == key) return std::move(record.file);
    offset = record.nextInBucket;
  }
  return std::nullopt;
}

void NameIndex::Update(const CollectedFile& file) {
  file_.File().Overwrite(file.offset, BytesOf(Status{file.facts, file.state}));
}

NameIndex::Record NameIndex::ReadRecord(uint32_t offset) {
  const auto header = file_.File().Read<RecordHeader>(offset);
  const std::string texts = file_.File().ReadBytes(offset + sizeof header, header.nameLength + header.pathLength);
  return {{texts.substr(0, header.nameLength), texts.substr(header.nameLength), header.status.facts,
           header.status.state, offset},
          header.nextInBucket,
          offset + sizeof header + texts.size()};
}

}  // namespace archive
