// A stream of stored records in memory and in a file, for tests and tools; no library exports it. docs/formats.md
// gives the encoding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "problems/model/persistent_object.h"

// Reads from the start of its bytes and writes at their end.
// ReadObject has the objects made by the factory in mwobjarc.
class MwMemoryStream : public MwStream {
 public:
  MwMemoryStream() = default;
  explicit MwMemoryStream(std::string_view bytes) : bytes_(bytes) {}

  int ReadString(char** text) override;
  int ReadWord(uint16_t* value) override;
  int ReadDword(uint32_t* value) override;
  int ReadObject(GUID clsid, MwPersistentObject** object) override;
  int ReadBytes(void* buffer, uint32_t count) override;
  int WriteString(char* text) override;
  int WriteWord(uint16_t value) override;
  int WriteDword(uint32_t value) override;
  int WriteObject(MwPersistentObject* object) override;
  int WriteBytes(const void* buffer, uint32_t count) override;
  virtual ~MwMemoryStream() = default;

  const std::string& Bytes() const { return bytes_; }
  size_t UnreadCount() const { return bytes_.size() - position_; }

  // Makes the file's content the stream's; false when the file cannot be read.
  bool LoadFile(const char* path);
  // Puts the stream's bytes in place of the file, which stays as it was when that fails.
  bool SaveFile(const char* path) const;

 private:
  std::string bytes_;
  size_t position_ = 0;
  int nesting_ = 0;
};
