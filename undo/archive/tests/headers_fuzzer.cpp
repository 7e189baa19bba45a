// Runs all that parses an archive's headers, the name decoder and the switch parsers over arbitrary bytes.
#include <cstdlib>

#include "undo/archive/formats/directory_builder.h"
#include "undo/archive/formats/extra_field.h"
#include "undo/archive/formats/utf8.h"
#include "undo/archive/switches.h"

namespace archive {
namespace {

class MemoryFile final : public RandomSource, public ByteSink {
 public:
  explicit MemoryFile(std::string bytes = "") : bytes_(std::move(bytes)) {}

  uint64_t Size() override { return bytes_.size(); }

  size_t ReadAt(uint64_t offset, void* buffer, size_t count) override {
    return offset < bytes_.size() ? bytes_.copy(static_cast<char*>(buffer), count, offset) : 0;
  }

  bool Write(std::span<const uint8_t> bytes) override {
    bytes_.append(bytes.begin(), bytes.end());
    return true;
  }

 private:
  std::string bytes_;
};

// Every disk of the set holds the same bytes, and the user gives up after a few.
class MemoryArchive final : public ForeignArchive {
 public:
  MemoryArchive(std::string bytes, std::string name) : file_(std::move(bytes)), name_(std::move(name)) {}

  RandomSource& Source() override { return file_; }
  std::string FileName() const override { return name_; }
  void SetCurrentDisk(uint32_t) override {}
  DosTime LocalTime(int64_t) const override { return {}; }

  void ArchiveAskForDisk(uint32_t) override {
    if (--patience_ < 0) throw Error{kAborted};
  }

 private:
  MemoryFile file_;
  std::string name_;
  int patience_ = 4;
};

template <class Work>
void Attempt(Work work) {
  try {
    work();
  } catch (const Error& error) {
    if (error.code == kOk) std::abort();
  }
}

// Any bytes decode to UTF-16 without unpaired surrogates, and valid UTF-8 encoded again is what it was.
void CheckUtf8(const std::string& bytes) {
  const std::u16string wide = Utf8ToUtf16(bytes);
  if (wide.size() > bytes.size()) std::abort();
  const std::string again = Utf16ToUtf8(wide);
  if (IsValidUtf8(bytes) != (again == bytes) || !IsValidUtf8(again) || Utf8ToUtf16(again) != wide) std::abort();
}

// A record that was read is written back as the very same bytes.
void CheckRoundTrip(RandomSource& directory, uint64_t start, const CentralRecord& record) {
  MemoryFile copy;
  DirectoryWriter(copy).Add(record);
  if (copy.ReadBytes(0, copy.Size()) != directory.ReadBytes(start, copy.Size())) std::abort();
}

void Walk(RandomSource& directory, RandomSource& data, bool shortEndRecord) {
  const DirectoryLocation location = ArchiveLocateDirectory(directory, shortEndRecord);
  Attempt([&] { ArchiveReadComment(directory, location); });
  for (uint64_t start = location.start, next = start; const auto record = ArchiveReadEntry(directory, next);
       start = next) {
    CheckRoundTrip(directory, start, *record);
    CheckUtf8(record->name);
    if (const auto unicodePath = FindUnicodePathBlock(record->extra, record->name))
      CheckUtf8(std::string(*unicodePath));
    ArchiveFindVersionBlock(record->extra);
    FindLongNameBlock(record->extra);
    Attempt([&] { LocalEntrySize(data, *record); });
  }
}

void Read(const std::string& bytes, const char* name) {
  MemoryArchive archive(bytes, name);
  const std::optional<ArchiveKind> kind = ArchiveDetectKind(archive.Source(), name);
  if (!kind) return;
  if (!NeedsWorkFile(*kind)) return Walk(archive.Source(), archive.Source(), kind == ArchiveKind::ShortEndZip);
  MemoryFile workFile;
  ArchiveBuildDirectory(*kind, archive, workFile);
  Walk(workFile, archive.Source(), false);
}

// Builds the directory of another kind than the one detected, as a file without its magic may be opened as that kind
// (a tar file by its extension), and so that each builder meets every input.
void ReadAs(const std::string& bytes, size_t choice) {
  using enum ArchiveKind;
  constexpr ArchiveKind kForeignKinds[] = {Tar, Gzip,    Compress, Lha,      Arj,        Zoo,
                                           Arc, Cabinet, Catalog,  Catalog3, SpannedZip, DirectoryOnly};
  MemoryArchive archive(bytes, "a.tar");
  MemoryFile workFile;
  ArchiveBuildDirectory(kForeignKinds[choice % std::size(kForeignKinds)], archive, workFile);
  Walk(workFile, archive.Source(), false);
}

}  // namespace
}  // namespace archive

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace archive;
  constexpr const char* kNames[] = {"a.zip", "a.tar", "a.TAZ", "a.tgz", "a.txt.Z", "a.sqs", "z"};
  const std::string bytes(data, data + size);
  Attempt([&] { Read(bytes, kNames[size % std::size(kNames)]); });
  Attempt([&] { ReadAs(bytes, size / std::size(kNames)); });
  if (bytes.starts_with('-')) {
    Attempt([&] { ParseZipSwitches(bytes, {static_cast<int>(size % 5) - 1, 0}); });
    Attempt([&] { ParseUnzipSwitches(bytes); });
  }
  return 0;
}
