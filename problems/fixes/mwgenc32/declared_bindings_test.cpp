// A fix library as one is written apart from the suite: it declares the line editor's classes and the conflict detail
// itself, as the shared problem classes are declared, with char* for every text and no constant members, and binds
// every member, the written-in ones too, from the libraries by those names.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "problems/model/problem.h"
#include "testkit/testkit.h"

using namespace mw::test;
using Texts = std::vector<std::string>;

class AsciiLine : public MW_ListElem {
 public:
  AsciiLine(MW_List* owner, char* text);
  AsciiLine(MW_List* owner, AsciiLine* line);
  ~AsciiLine() override;
  int contains(char* text, short ignoreCase);
  char* get_matching_token(char* key, char keyCharacter, char separator, int index, int& noValue, short ignoreCase);
  char* get_matching_token(char* key, char keyCharacter, char* match, char separator, short ignoreKeyCase,
                           short ignoreMatchCase);
  int modify(char* key, char keyCharacter, int index, char separator, char* newText, short ignoreCase);
  int modify(char* key, char keyCharacter, char* match, char separator, char* newText, short ignoreCase,
             short wholeToken);
  short device();
  short skip();
  int howbig();
  char* get();

 private:
  [[maybe_unused]] char* text_;
  [[maybe_unused]] uint32_t length_;
  [[maybe_unused]] short comment_;
  [[maybe_unused]] short device_;
};

class AsciiFile {
 public:
  AsciiFile(char* path, char* text, int logging);
  ~AsciiFile();
  void SetProblemElem(ProblemElem* problem);
  void ResetProblemElem();
  int add_on_top(char* text);
  int append(char* text, char* key, short ignoreCase, short before);
  int remove(char* key, short ignoreCase, short all);
  int remove_comments();
  int move_line(char* text1, short ignoreCase1, char* text2, short ignoreCase2, short before);
  int modify(char* key, char keyCharacter, int index, char separator, char* newText, short ignoreCase);
  int modify(char* key, char keyCharacter, char* match, char separator, char* newText, short ignoreCase,
             short wholeToken);
  int is_before(char* text1, short ignoreCase1, char* text2, short ignoreCase2);
  char* get_matching_line(char* key, short ignoreCase);
  MW_List* get_matching_lines(char* key, short ignoreCase, short firstOnly);
  MW_List* get_all_devices();
  int howbig();
  int save(char* path);
  int flush();
  MW_List* get_log_messages();

 private:
  [[maybe_unused]] char* path_;
  [[maybe_unused]] uint32_t loadTotal_;
  [[maybe_unused]] uint32_t reserved_;
  [[maybe_unused]] MW_List* lines_;
  [[maybe_unused]] MW_List* messages_;
  [[maybe_unused]] ProblemElem* problem_;
  [[maybe_unused]] int logging_;
};

class DriverProblem : public StringElem {
 public:
  DriverProblem();
  explicit DriverProblem(MW_List* owner);
  DriverProblem(MW_List* owner, char* driver, char* extra, char* third, char* application);
  int Load(MwStream* stream) override;
  int Save(MwStream* stream) override;
  void GetCLSID(GUID* clsid) override;
  ~DriverProblem() override;

  char* driver;
  char* extra;
  char* third;
  char* application;
};

extern "C" int WINAPI AsciiFileFreeList(MW_List* lines);

namespace {

// A writable text, as a fix library has its own.
struct Text {
  explicit Text(const char* text) : chars(text, text + std::strlen(text) + 1) {}
  operator char*() { return chars.data(); }  // NOLINT(google-explicit-constructor): stands where a char* does
  std::vector<char> chars;
};

Texts LinesOf(MW_List* lines) {
  Texts texts;
  for (auto* line : ElementsOf<AsciiLine>(lines)) texts.emplace_back(line->get());
  return texts;
}

}  // namespace

TEST_CASE("a fix library that declares the texts as char* edits a file through every member") {
  const ScratchFolder folder;
  const std::string path = folder.Write("CONFIG.SYS", "DEVICE=a.sys,c.sys\r\nrem x\r\nFILES=40\r\n");
  Text name(path.c_str());
  AsciiFile file(name, nullptr, 1);
  ProblemElem problem;
  file.SetProblemElem(&problem);

  CHECK(file.modify(Text("DEVICE"), '=', 2, ',', Text("b.sys"), 0) == 1);
  CHECK(file.modify(Text("FILES"), '=', Text("40"), ',', Text("50"), 0, 1) == 1);
  CHECK(file.append(Text("FCBS=4"), Text("FILES"), 0, 0) == 1);
  CHECK(file.add_on_top(Text("BREAK=ON")) == 1);
  CHECK(file.remove(Text("BREAK"), 0, 1) == 1);
  CHECK(file.move_line(Text("FCBS"), 0, Text("DEVICE"), 0, 1) == 1);
  CHECK(file.is_before(Text("fcbs"), 1, Text("files"), 1) == 1);
  CHECK(file.remove_comments() == 1);
  char* found = file.get_matching_line(Text("files"), 1);
  CHECK(std::string(found ? found : "") == "FILES=50,");
  std::free(found);
  MW_List* devices = file.get_all_devices();
  CHECK(LinesOf(devices) == Texts{"DEVICE=a.sys,b.sys,"});
  AsciiFileFreeList(devices);
  MW_List* matching = file.get_matching_lines(Text("="), 0, 0);
  CHECK(LinesOf(matching) == Texts{"FCBS=4", "DEVICE=a.sys,b.sys,", "FILES=50,"});
  AsciiFileFreeList(matching);
  CHECK(file.howbig() == 34);
  CHECK(file.get_log_messages() != nullptr);
  file.ResetProblemElem();
  CHECK(file.save(nullptr) == 1);
  CHECK(ReadTestFile(path) == "FCBS=4\r\nDEVICE=a.sys,b.sys,\r\nFILES=50,\r\n");
  const std::string copy = folder / "COPY.SYS";
  CHECK(file.save(Text(copy.c_str())) == 1);
  CHECK(ReadTestFile(copy) == ReadTestFile(path));
  CHECK(file.flush() == 1);
  CHECK(ReadTestFile(path).empty());
}

TEST_CASE("a fix library that declares the texts as char* reads and rewrites a line through every member") {
  MW_List lines;
  auto* line = new AsciiLine(&lines, Text("DEVICE=a.sys,b.sys"));
  auto* copy = new AsciiLine(&lines, line);
  int noValue = 1;
  char* token = line->get_matching_token(Text("DEVICE"), '=', ',', 2, noValue, 0);
  CHECK((std::string(token ? token : "") == "b.sys" && noValue == 0));
  std::free(token);
  token = line->get_matching_token(Text("device"), '=', Text("A."), ',', 1, 1);
  CHECK(std::string(token ? token : "") == "a.sys");
  std::free(token);
  CHECK(line->contains(Text("a.sys"), 0) == 1);
  CHECK(line->modify(Text("DEVICE"), '=', 1, ',', Text("himem.sys"), 0) == 1);
  CHECK(copy->modify(Text("DEVICE"), '=', Text("b."), ',', Text("c.sys"), 0, 1) == 1);
  CHECK(LinesOf(&lines) == Texts{"DEVICE=himem.sys,b.sys,", "DEVICE=a.sys,c.sys,"});
  CHECK((line->device() == 1 && line->skip() == 0 && line->howbig() == 23));
}

TEST_CASE("a fix library that declares the texts as char* makes a conflict detail that owns copies of them") {
  MW_List details;
  Text driver("a.drv"), application("C:\\a.exe");
  auto* detail = new DriverProblem(&details, driver, nullptr, nullptr, application);
  driver.chars[0] = 'b';
  CHECK((std::string(detail->driver) == "a.drv" && detail->extra == nullptr && detail->third == nullptr &&
         std::string(detail->application) == "C:\\a.exe"));
  GUID clsid = {};
  detail->GetCLSID(&clsid);
  CHECK(clsid == GUID{0x5A48EC60, 0x12EE, 0x11D1, {0xAC, 0x8C, 0x00, 0x00, 0xB4, 0x36, 0x37, 0x09}});
  CHECK(details.get_num() == 1);
  CHECK(DriverProblem(nullptr).driver == nullptr);
  CHECK(DriverProblem().application == nullptr);
}
