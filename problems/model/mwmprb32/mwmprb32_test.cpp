// The problem set and the data lists, with the real ignore list behind them.
#include "problems/model/mwmprb32/mwmprb32.h"

#include "problems/fixes/mwlma32/mwlma32.h"
#include "standins/mwprbmgr/samples/sample_ids.h"
#include "support/handle.h"
#include "testkit/testkit.h"

using Texts = std::vector<std::string>;

namespace {

Texts ParametersOf(const ProblemElem& problem) {
  return {problem.parameters, problem.parameters + problem.parameterCount};
}

Texts DetailsOf(ProblemElem& problem) {
  Texts texts;
  for (const StringElem* item : ElementsOf<StringElem>(problem.GetSubProblems())) texts.push_back(item->GetText());
  return texts;
}

char* T(const char* text) { return InText(text); }

std::string ValueAt(MwGenericDataList& list, int index) {
  return {static_cast<const char*>(list.entry(index)), list.entry_len(index)};
}

}  // namespace

TEST_CASE("a problem is added once, and takes the parameters out of their list") {
  ProblemSet problems;
  problems.set_category(T("Files"));
  problems.set_lma(T("a"), nullptr, T("c"));
  MwDetailList first, second;
  set_ini_info(&first, T("file"), nullptr, T("key"));
  second.add(T("other"));

  ProblemElem* problem = problems.add_problem(7, &first);
  REQUIRE(problem);
  CHECK(problems.add_problem(7, &second) == problem);
  CHECK(problem->category == std::string("Files"));
  CHECK(problem->ignoreId == std::string("6.5.2.1.3.WSMChk.a..c"));
  CHECK(first.entry(0) == nullptr);

  // The list's strings have been moved already.
  problems.add_prob_detail(problem, T("detail"), &first);
  CHECK(ParametersOf(*problem) == Texts{"file", "key"});
  problems.add_prob_and_detail(7, T(""), &second);
  CHECK(DetailsOf(*problem) == Texts{"detail"});

  char *a = nullptr, *b = nullptr, *c = problem->category;
  get_ini_info(problem, &a, &b, &c);
  CHECK((a == problem->parameters[0] && b == problem->parameters[1] && c == nullptr));
  problems.add_params(problem, &second);
  CHECK(ParametersOf(*problem) == Texts{"other"});
}

TEST_CASE("what the ignore list holds is not added") {
  ProblemSet problems;
  const std::string id = problems.get_lma(T("ignore"), T("test"), T(""));
  MwDetailList texts;
  set_param_info(&texts, T("one"), T("two"), nullptr, T("three"), nullptr);

  REQUIRE(lmaAddProblem(nullptr, (id + ".two").c_str(), "a detail"));
  ProblemElem* problem = problems.add_prob_and_details(7, &texts, nullptr);
  CHECK(DetailsOf(*problem) == Texts{"one", "three"});

  REQUIRE(lmaAddProblem(nullptr, id.c_str(), "the problem"));
  CHECK(problems.add_problem(8, nullptr) == nullptr);
  CHECK(problems.add_prob_detail(problem, T("four"), nullptr) == nullptr);
  problems.get_lma(T("another"));
  CHECK(problems.add_problem(8, nullptr) != nullptr);
}

TEST_CASE("a set releases its list or hands it over, and never leaves a dead handle") {
  HGLOBAL slot = nullptr;
  SUBCASE("it has no list after a release") {
    ProblemSet problems(slot);
    problems.add_problem(7, nullptr);
    ReleaseAllProblems(&problems);
    CHECK((!problems.verify() && !problems.add_problem(8, nullptr)));
  }
  SUBCASE("a check hands an empty list back") {
    CHECK(ProblemSet(slot).finish_check(&slot, kCheckStopped) == kCheckStopped);
    CHECK(slot == nullptr);
  }
  SUBCASE("a check that hands its empty list back itself leaves the block that reuses the handle locked") {
    LockProblemList(&slot);
    GlobalUnlock(slot);
    const HGLOBAL freed = slot;
    mw::GlobalMemory next;
    {
      ProblemSet problems(slot);
      GlobalUnlock(slot);
      UnlockProblemList(&slot);
      REQUIRE(slot == nullptr);
      next.Reset(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(MW_List)));
      // Only where the next block gets the same handle can a wrong unlock show; Wine hands it out again.
      WARN(next.Get() == freed);
      GlobalLock(next.Get());
    }
    CHECK((GlobalFlags(next.Get()) & GMEM_LOCKCOUNT) == 1);
    GlobalUnlock(next.Get());
  }
  SUBCASE("the caller gets the problems") {
    ProblemSet first(slot);
    first.add_problem(7, nullptr);
    CHECK(first.finish_check(&slot, kCheckStopped) == kCheckRan);
    CHECK((GlobalFlags(slot) & GMEM_LOCKCOUNT) == 0);
    CHECK(LockProblemList(&slot)->get_num() == 1);
    FreeProblemList(&slot);
  }
}

TEST_CASE("the fixed state follows the items") {
  ProblemSet problems;
  ProblemElem* problem = problems.add_problem(7, nullptr);
  CHECK(problems.are_all_items_fixed(problem) == 0);
  StringElem* items[3];
  for (int i = 0; i < 3; ++i) items[i] = problems.add_prob_detail(problem, T(std::to_string(i).c_str()), nullptr);
  items[0]->fixed = items[2]->fixed = 1;

  StringElem stranger;
  CHECK(problems.are_all_items_fixed(problem) == 0);
  CHECK(problems.get_unfixed_item(nullptr, problem) == items[1]);
  CHECK(problems.get_unfixed_item(items[1], problem) == items[1]);
  CHECK(problems.get_unfixed_item(items[2], problem) == nullptr);
  CHECK(problems.get_unfixed_item(&stranger, problem) == nullptr);
  items[1]->fixed = 1;
  CHECK(problems.are_all_items_fixed(problem) == 1);

  problem->fixResult = 1;
  CHECK(problems.is_prob_group_fixed(7) == 0);
  problem->fixScope = kGroupFix;
  CHECK(problems.is_prob_group_fixed(7) == 1);
}

TEST_CASE("a text value gets one NUL, however often it is copied") {
  MwGenericDataList values;
  REQUIRE(values.add(T("abcdef"), 3, MwGenericDataList::kTextType));
  REQUIRE(values.add(T("\1\2\3\4"), 4, 2));
  REQUIRE(values.insert(1, T("xy"), 2, MwGenericDataList::kTextType));
  CHECK(Texts{ValueAt(values, 0), ValueAt(values, 1), ValueAt(values, 2)} == Texts{{"abc\0", 4}, "xy", "\1\2\3\4"});
  CHECK(values.find(T("AB"), 2) == 0);
  CHECK(values.find(T("xyz"), 3) == kNoEntry);

  ProblemSet problems;
  ProblemElem* problem = problems.add_problem(7, nullptr);
  auto* item = static_cast<StrElemPlusData*>(problems.add_prob_detail(problem, T("text"), &values, nullptr));
  REQUIRE(item);
  uint16_t length = 0, type = 0;
  CHECK(static_cast<char*>(item->get_data(0, &length, &type)) == std::string("abc"));
  CHECK((length == 4 && type == MwGenericDataList::kTextType));
  CHECK(item->get_data(3, nullptr, nullptr) == nullptr);
  CHECK(problems.add_prob_detail(problem, T("text"), 2, 1, T("x"), nullptr) == nullptr);
  CHECK(DetailsOf(*problem) == Texts{"text"});
}

TEST_CASE("a detail list matches when either text begins with the other") {
  MwDetailList list;
  list.add(T(""));
  list.insert(99, T("ABCDEF"));
  list.insert(0, T("x"));
  CHECK(list.find(T("abc")) == 2);
  CHECK(list.find(T("XYZ")) == 0);
  CHECK(list.find(T("")) == kNoEntry);
  CHECK(list.find(T("abd")) == kNoEntry);
}

TEST_CASE("counts and lengths beyond 16 bits are refused") {
  const std::string big(0x10001, 'x');
  MwGenericDataList values;
  CHECK(values.add(big.data(), 0x10001, 2) == 0);
  CHECK(values.add(big.data(), 0xFFFF, MwGenericDataList::kTextType) == 0);
  CHECK(values.add(big.data(), 1, 0x10002) == 0);
  CHECK(values.add(big.data(), 0xFFFF, 2) == 1);

  MwDetailList texts;
  for (int i = 0; i < 0x10000; ++i) texts.add(T("t"));
  CHECK(texts.count() == 0xFFFF);
  CHECK(texts.add(T("t")) == 0);
}

TEST_CASE("a problem's name comes from the library that describes it") {
  char name[kProblemNameSize];
  CHECK(GetProblemNameString(name, SAMPLE_STUBBORN) == 0);
  const mw::Module library(LoadLibraryA("sampleprb.dll"));
  REQUIRE(GetProblemNameString(name, SAMPLE_JUNK_FILE) == 1);
  CHECK(std::strlen(name) == 127);
  CHECK(GetProblemNameString(name, 0x10000 + SAMPLE_JUNK_FILE) == 0);

  ProblemElem problem(nullptr, SAMPLE_STUBBORN, nullptr);
  SetStringSlot(&problem.causer, "COM1");
  char id[64];
  REQUIRE(GetProblemKey(nullptr, &problem, id, sizeof id, name, 8) == 1);
  CHECK(id == std::string("6.5.2.1.3.WSMChk.9004.COM1."));
  CHECK(name == std::string("A device: COM1"));
  CHECK(GetProblemKey(nullptr, &problem, id, 10, name, 8) == 0);
}

TEST_CASE("a problem class written to the declared members overrides them") {
  struct Declared : ProblemElem {
    char* ReturnItemNameForDialog() override { return name; }
    int CauserIsOneOfThem(char* text, int) override { return text && std::strcmp(text, name) == 0; }
    int compare(void* key) override { return key != name; }
    char name[5] = "COM1";
  };
  Declared declared;
  ProblemElem& problem = declared;
  CHECK(problem.ReturnItemNameForDialog() == declared.name);
  CHECK(problem.CauserIsOneOfThem(T("COM1"), 0) == 1);
  MW_List list;
  REQUIRE(list.insert_after(nullptr, &declared, 0));
  CHECK(list.find(kPrimaryKey, declared.name) == &declared);
  CHECK(list.extract(&declared) == &declared);
}
