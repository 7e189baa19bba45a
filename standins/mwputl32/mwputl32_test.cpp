// The shared problem classes and the services of MWPUTL32.
#include "interfaces/mwputl32.h"

#include "interfaces/mwputl32_stream.h"
#include "problems/model/problem_dll.h"
#include "support/file.h"
#include "testkit/testkit.h"

using namespace mw::test;

namespace {

std::string TextsOf(const MW_List& list) {
  std::string texts;
  for (const StringElem* elem : ElementsOf<StringElem>(&list)) texts += elem->GetText();
  return texts;
}

struct CountedProblem : ProblemElem {
  CountedProblem(MW_List* owner, int id, int& count) : ProblemElem(owner, id, "category"), destroyed(count) {}
  ~CountedProblem() override { ++destroyed; }

  int& destroyed;
};

}  // namespace

TEST_CASE("a list keeps its order through insertions and extractions") {
  MW_List list;
  auto* b = new StringElem(&list, "b");
  auto* d = new StringElem(&list, "d");
  CHECK(list.insert_before(b, new StringElem(nullptr, "a")));
  CHECK(list.insert_after(b, new StringElem(nullptr, "c")));
  CHECK_FALSE(list.insert_after(d, b));
  CHECK(TextsOf(list) == "abcd");
  CHECK(list.get_next(d) == nullptr);
  CHECK(list.get_prev(list.get_first(1)) == nullptr);
  CHECK(list.find(kPrimaryKey, "d") == d);
  CHECK(list.find(kPrimaryKey, "D") == nullptr);

  CHECK(list.extract(d) == d);
  CHECK(list.extract(d) == nullptr);
  CHECK(list.insert_before(list.get_first(1), d));
  new StringElem(&list, "e");
  CHECK(TextsOf(list) == "dabce");
  CHECK(list.get_num() == 5);
}

TEST_CASE("a problem list lives in its block until it is handed back empty or freed") {
  HGLOBAL slot = nullptr;
  REQUIRE(LockProblemList(&slot)->list_empty());
  GlobalUnlock(slot);
  UnlockProblemList(&slot);
  CHECK(slot == nullptr);

  int destroyed = 0;
  MW_List* list = LockProblemList(&slot);
  new CountedProblem(list, 7, destroyed);
  ProblemElem* eight = new CountedProblem(list, 8, destroyed);
  GlobalUnlock(slot);
  UnlockProblemList(&slot);
  REQUIRE(slot != nullptr);
  CHECK(LockProblemList(&slot)->find(kPrimaryKey, &eight->problemId) == eight);
  FreeProblemList(&slot);
  CHECK(slot == nullptr);
  CHECK(destroyed == 2);
}

TEST_CASE("the tokenizer skips empty tokens and stays at its end") {
  std::vector<std::string> tokens;
  for (char* token = NextTokenByChar(",a,,b c,", ','); token; token = NextTokenByChar(nullptr, ',')) {
    tokens.push_back(token);
  }
  CHECK(tokens == std::vector<std::string>{"a", "b c"});
  CHECK(NextTokenByChar(nullptr, ',') == nullptr);
  CHECK(NextTokenByChar("", ',') == nullptr);
}

TEST_CASE("the first logged operation on a file keeps its content") {
  const ScratchFolder folder;
  const std::string path = folder.Write("a.txt", "before");
  ProblemElem problem;
  CHECK(problem.LogFixOperation(kOpLineReplaced, 1, "before", "after", path.c_str(), nullptr));
  folder.Write("a.txt", "after");
  CHECK(problem.LogFixOperation(kOpFileChanged, 1, (folder / "A.TXT").c_str(), nullptr));
  folder.Write("x.drv", "copied");
  CHECK(problem.LogFixOperation(kOpFileCopied, 1, "A:\\x.drv", folder.Path().c_str(), nullptr));

  const FixJournal& journal = *problem.fixJournal;
  REQUIRE(journal.files.size() == 2);
  CHECK(journal.files[0].image.bytes == "before");
  CHECK(journal.files[1].path == folder / "x.drv");
  CHECK_FALSE(journal.files[1].image.exists);

  const auto locked = mw::File::Open(folder / "locked", GENERIC_WRITE, 0, CREATE_NEW);
  CHECK_FALSE(problem.LogFixOperation(kOpFileChanged, 1, (folder / "locked").c_str(), nullptr));
  CHECK_FALSE(problem.LogFixOperation(kOpLineReplaced, 1, "too few", nullptr));
  CHECK(journal.records.size() == 3);
}

TEST_CASE("a stream gives back through its file what was written, and no more") {
  const ScratchFolder folder;
  MwMemoryStream out;
  MW_ListElem bare;
  char ab[] = "ab";
  CHECK((out.WriteWord(0x0102) && out.WriteString(ab) && out.WriteString(nullptr) && out.WriteDword(1000)));
  CHECK_FALSE(out.WriteObject(&bare));
  REQUIRE(out.SaveFile((folder / "s").c_str()));
  CHECK(folder.Read("s") == std::string("\2\1\2\0\0\0ab\xFF\xFF\xFF\xFF\xE8\3\0\0", 16));

  MwMemoryStream in;
  CHECK_FALSE(in.LoadFile((folder / "missing").c_str()));
  REQUIRE(in.LoadFile((folder / "s").c_str()));
  uint16_t word = 0;
  char* text = nullptr;
  CHECK((in.ReadWord(&word) && word == 0x0102));
  CHECK((in.ReadString(&text) && text == std::string("ab")));
  std::free(text);
  CHECK((in.ReadString(&text) && text == nullptr));
  CHECK_FALSE(in.ReadString(&text));
}
