// A profile's file on disk: its text in the forms that editors save, and reading and writing it under a lock that all
// processes share, in place, so that others may keep it open meanwhile, and so that no kill leaves it half written.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "support/file_lock.h"
#include "support/handle.h"

namespace mw::ini {

enum class Encoding { Ansi, Utf8, Utf16Le, Utf16Be };  // the last three begin with their byte-order mark

struct DiskText {
  Encoding encoding = Encoding::Ansi;
  std::string text;   // in the ANSI code page
  bool exact = true;  // false when a character has no place in the code page: the file is then not written back
};

// Null for bytes that are no profile: a binary file, or UTF-16 without its mark.
std::optional<DiskText> Decode(std::string_view bytes);
std::string Encode(Encoding encoding, std::string_view text);

// Holds the file's lock while it lives, so that no reader sees it half written and writers take turns. What a killed
// writer left is put right first: its side copy lies beside the file, under a name no longer than the file's.
class ProfileFile {
 public:
  explicit ProfileFile(std::string path);
  ProfileFile(const ProfileFile&) = delete;
  ProfileFile& operator=(const ProfileFile&) = delete;

  // False when the lock could not be had, or the file could not be put right.
  explicit operator bool() const { return usable_; }

  // The bytes of the file, empty when it is missing; null when it cannot be read.
  std::optional<std::string> Read();

  // Replaces the content in place. On a failure the file is left as Read found it, or, where even that cannot be
  // written, the side copy stays for the next reader; GetLastError tells why.
  bool Write(std::string_view bytes);

 private:
  // Goes through the side copies that may lie beside the file. One that was cut off while it was written goes; a whole
  // one of this file goes too, after it has put the file right where `repair` is set. False when the file could not be
  // put right.
  bool SettleSides(bool repair, bool writerDied);

  std::string path_;
  std::string folder_;
  std::string name_;  // the file's long name, folded
  Handle mutex_;
  std::optional<MutexHold> hold_;
  bool usable_ = false;
  std::optional<std::string> earlier_;  // what Read found, when the file was there
};

}  // namespace mw::ini
