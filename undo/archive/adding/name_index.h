// The files that Et4Zip has collected, by the names under which they will be stored. The list is a temporary file with
// only its hash buckets in memory, so that memory does not grow with the number of files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "undo/archive/io/temp_file.h"

namespace archive {

struct CollectedFile {
  enum class State : uint32_t {
    Waiting,
    Written,  // It is in the new archive, as `facts` describe it.
    LeftOut,  // Its entry was kept, or it could not be read.
  };

  std::string storedName;  // With slashes; that of a folder ends in one.
  std::string path;
  FileFacts facts;
  State state = State::Waiting;
  uint32_t offset = 0;  // Of its record in the index.
};

// Failures are thrown. Names are equal when they would be in an archive, whatever their case.
class NameIndex {
 public:
  explicit NameIndex(OwnFiles& ownFiles);

  // False when the name is held already: the first file collected under a name wins. Throws kTooManyEntries.
  bool ArchiveAddName(const CollectedFile& file);

  std::optional<CollectedFile> ArchiveFindName(const std::string& storedName);

  // Stores the state and the facts of a file that came from this index.
  void Update(const CollectedFile& file);

  // In the order of collection.
  template <class Visit>
  void ForEach(Visit visit) {
    for (uint32_t offset = 0; offset < file_.File().Written();) {
      Record record = ReadRecord(offset);
      offset = record.end;
      visit(record.file);
    }
  }

  bool IsEmpty() const { return count_ == 0; }

 private:
  struct Record {
    CollectedFile file;
    uint32_t nextInBucket;
    uint32_t end;
  };

  Record ReadRecord(uint32_t offset);

  std::vector<uint32_t> buckets_;
  TempFile file_;
  uint32_t count_ = 0;
};

}  // namespace archive
