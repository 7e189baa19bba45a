// What the archive tests share: calls of the exports, a hook that records and answers, and files as plain values.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/file.h"
#include "support/text.h"
#include "testkit/testkit.h"
#include "undo/archive/et4.h"

namespace archive::test {

using namespace mw::test;
using Names = std::vector<std::string>;

// Contents by relative path, with backslashes.
using Files = std::map<std::string, std::string>;

// A scratch folder that is the current folder while it lives. At its end no temporary file may be left.
class Site : public ScratchFolder {
 public:
  explicit Site(const Files& files = {});
  ~Site();

  // Runs a command of the Linux machine here, which must succeed, and returns its output.
  std::string Host(const std::string& command) const;

 private:
  size_t temporaryFiles_;
};

class Archive {
 public:
  explicit Archive(const std::string& name, int32_t mode = kOpenOrCreate);
  Archive(const Archive&) = delete;
  ~Archive() { Et4ZipClose(&handle); }

  int Zip(const char* include, const char* switches = "", const char* exclude = nullptr);
  int UnZip(const char* folder, const char* switches = "", const char* include = "*.*", const char* exclude = nullptr);

  int Comment(const char* names, const char* comment) { return Et4ZipNewFileComment(&handle, names, comment); }

  HANDLE handle;
};

// Each opens the archive, makes one call and closes it. Extract creates the folder first.
int Zip(const std::string& archive, const char* include, const std::string& switches = "",
        const char* exclude = nullptr);
int Extract(const std::string& archive, const char* folder, const std::string& switches = "",
            const char* include = "*.*");
int Test(const std::string& archive, const std::string& switches = "");
int OpenResult(const char* name, int32_t mode);

// The files among the entries, in their order, as a test run reports them.
Names List(const std::string& archive, const std::string& switches = "");

// What an extraction with folders gives. It must succeed.
Files Contents(const std::string& archive, const std::string& switches = "");

// Switches records on and takes them while it lives.
class Hook {
 public:
  using Answer = std::function<int16_t(const CPrintRecord&)>;

  // Notices are answered with OK, and questions with `toQuestions`.
  explicit Hook(int16_t toQuestions = kAnswerNo);
  explicit Hook(Answer answer);
  Hook(const Hook&) = delete;
  ~Hook();

  // Notices and questions as "item code", or as "disk number"; skipped items as "item skipped".
  Names Messages() const;

  std::vector<CPrintRecord> records;

 private:
  static int16_t WINAPI Receive(CPrintRecord record);

  Answer answer_;
};

// Drive A, whose disk can be changed. Wine settles the type and the label of a drive as it starts, so these two are
// faked.
class Floppy {
 public:
  Floppy();
  ~Floppy();

  void Insert(const std::string& label, const Files& files) const;

 private:
  ImportPatch driveType_;
  ImportPatch label_;
};

Files FilesIn(const std::string& folder);
Names NamesOf(const Files& files);
std::string Prose(size_t size);
std::string Noise(size_t size);

// Times are written as "1998-05-17 12:30:20", in UTC.
void SetTime(const std::string& path, const char* time);
std::string TimeOf(const std::string& path);

}  // namespace archive::test

template <>
struct doctest::StringMaker<archive::test::Files> {
  static String convert(const archive::test::Files& files) {
    std::string text;
    for (const auto& [name, content] : files) text += mw::Format("%s(%u) ", name.c_str(), content.size());
    return text.c_str();
  }
};
