// Turns a file's bytes into the data of an entry: compressed where that helps, and encrypted where a password is given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "undo/archive/context.h"
#include "undo/archive/io/archive_file.h"
#include "undo/archive/switches.h"

namespace archive {

struct PackedData {
  ZipMethod method = ZipMethod::Stored;
  uint32_t crc = 0;
  bool isText = false;
};

// Appends to the body of a new archive, and reports the progress. Failures are thrown.
class FilePacker {
 public:
  FilePacker(Context& context, ArchiveFile& body, std::string password);

  // Nothing when the file is not as `facts` say, or changes while it is read. The caller then cuts the body back.
  std::optional<PackedData> Pack(ArchiveFile& file, const FileFacts& facts, ZipMethod method);

  // For a folder or a label, which have an encryption header at the most.
  void PackNothing();

 private:
  class Input;
  class Output;

  void Encode(Input& input, Output& output, ZipMethod method);
  void DeflateBlock(std::span<const uint8_t> block, const Input& input, Output& output, ZipMethod method);
  void Report(const Input& input, uint64_t packedSize);

  Context& context_;
  ArchiveFile& body_;
  std::string password_;
  uint32_t bytesOfEarlierFiles_ = 0;

  // The deflater's three areas.
  std::vector<uint8_t> work_;
  std::vector<uint8_t> chain_;
  std::vector<uint8_t> symbols_;
};

}  // namespace archive
