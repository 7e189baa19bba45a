// Places in which a test may do as it likes. Each is new and empty, and goes away with its object.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace mw::test {

// Creates or overwrites a file, and the folders above it.
void WriteTestFile(const std::string& path, std::string_view content);

// Fails the test when the file cannot be read.
std::string ReadTestFile(const std::string& path);

// Makes a folder below `base` in which `name` has a path of exactly `length` characters. Its levels have names of
// `levelLength` characters; those of 8 or fewer have no shorter 8.3 form, so the path cannot be shortened.
std::string DeepFolder(const std::string& base, size_t length, std::string_view name, size_t levelLength);

class ScratchFolder {
 public:
  ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder();

  const std::string& Path() const { return path_; }
  std::string operator/(std::string_view name) const;

  // Returns the file's path.
  std::string Write(std::string_view name, std::string_view content) const;
  std::string Read(std::string_view name) const;

 private:
  std::string path_;
};

class ScratchKey {
 public:
  ScratchKey();
  ScratchKey(HKEY root, std::string path);  // a key whose place the product fixes
  ScratchKey(const ScratchKey&) = delete;
  ScratchKey& operator=(const ScratchKey&) = delete;
  ~ScratchKey();

  HKEY Root() const { return root_; }
  const std::string& Path() const { return path_; }
  std::string operator/(std::string_view name) const;

 private:
  HKEY root_;
  std::string path_;
};

// A drive that really fills up.
class SmallDrive {
 public:
  SmallDrive(char letter, int kilobytes);
  SmallDrive(const SmallDrive&) = delete;
  SmallDrive& operator=(const SmallDrive&) = delete;
  ~SmallDrive();

  std::string Root() const { return letter_ + ":\\"; }

 private:
  std::string letter_;
};

}  // namespace mw::test
