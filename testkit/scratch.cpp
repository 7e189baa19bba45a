#include "testkit/scratch.h"

#include <doctest/doctest.h>

#include <algorithm>

#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/text.h"
#include "testkit/programs.h"

namespace mw::test {
namespace {

std::string NewName() {
  static int count = 0;
  return Format("t%lx_%d", GetCurrentProcessId(), ++count);
}

}  // namespace

void WriteTestFile(const std::string& path, std::string_view content) {
  CreateFolders(std::string(FolderOf(path)));
  if (!File::Create(path).Write(content)) FAIL("cannot write ", path);
}

std::string ReadTestFile(const std::string& path) {
  // A program that has just written the file may still hold it for a moment, as the system's own file cache or a
  // virus scanner would on a real PC: a file that is there but shared away is tried again for a while.
  auto content = ReadWholeFile(path);
  for (int tries = 0; !content && GetLastError() == ERROR_SHARING_VIOLATION && tries < 100; ++tries) {
    Sleep(50);
    content = ReadWholeFile(path);
  }
  if (!content) FAIL("cannot read ", path, " (error ", GetLastError(), ")");
  return content.value_or("");
}

std::string DeepFolder(const std::string& base, size_t length, std::string_view name, size_t levelLength) {
  std::string folder = base;
  REQUIRE(folder.size() + name.size() + 3 <= length);
  for (size_t left; (left = length - folder.size() - 1 - name.size()) > 0;) {
    // A level costs its name and a backslash, and what it leaves must take one more of at least one character.
    const size_t level = left - 1 <= levelLength ? left - 1 : std::min(levelLength, left - 3);
    folder.append("\\").append(level, 'd');
  }
  REQUIRE(CreateFolders(folder));
  return folder;
}

ScratchFolder::ScratchFolder() : path_("C:\\Work\\" + NewName()) { REQUIRE(CreateFolders(path_)); }

ScratchFolder::~ScratchFolder() { RemoveTree(path_); }

std::string ScratchFolder::operator/(std::string_view name) const { return JoinPath(path_, name); }

std::string ScratchFolder::Write(std::string_view name, std::string_view content) const {
  WriteTestFile(*this / name, content);
  return *this / name;
}

std::string ScratchFolder::Read(std::string_view name) const { return ReadTestFile(*this / name); }

ScratchKey::ScratchKey() : ScratchKey(HKEY_CURRENT_USER, "Software\\" + NewName()) {}

ScratchKey::ScratchKey(HKEY root, std::string path) : root_(root), path_(std::move(path)) {
  REQUIRE(DeleteRegTree(root_, path_));
  REQUIRE(RegKey::Create(root_, path_).has_value());
}

ScratchKey::~ScratchKey() { DeleteRegTree(root_, path_); }

std::string ScratchKey::operator/(std::string_view name) const { return JoinPath(path_, name); }

SmallDrive::SmallDrive(char letter, int kilobytes) : letter_(1, letter) {
  const Outcome mounted = OnHost(Format(
      R"(cd "$PREFIX" && l=%s && mkdir drive_$l && mount -t tmpfs -o size=%dk none drive_$l && ln -s ../drive_$l dosdevices/$l:)",
      ToLower(letter_).c_str(), kilobytes));
  REQUIRE_MESSAGE(mounted.code == 0, mounted.output);
}

SmallDrive::~SmallDrive() {
  OnHost(Format(R"(cd "$PREFIX" && l=%s && rm dosdevices/$l: && umount --lazy drive_$l && rmdir drive_$l)",
                ToLower(letter_).c_str()));
}

}  // namespace mw::test
