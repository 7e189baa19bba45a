// The lists, filled with the problem manager's own objects.
#include "problems/model/mwlists/mwlists.h"

#include "standins/mwprbmgr/samples/sample_problems.h"
#include "testkit/testkit.h"

namespace {

struct Operation final : MwFixOperation {
  explicit Operation(const char* name) : text(name) {}
  void Release() override { ++releases; }
  int GetText(char** out) override { return (*out = text.data()) != nullptr; }

  std::string text;
  int releases = 0;
};

}  // namespace

TEST_CASE("an item list loses its position past an end, and only ReleaseAll releases objects") {
  Operation a("a"), b("b"), c("c");
  MwItemList* list = CreateMwFixOperationList();
  CHECK(list->Remove(&a) == 1);
  for (Operation* operation : {&a, &b, &c}) list->Add(operation);
  CHECK(list->Prev() == &b);
  CHECK(list->FindByText("a") == &a);
  CHECK(list->FindByText("A") == nullptr);
  CHECK(list->FindById(0) == nullptr);

  CHECK(list->Remove(&b) == 1);
  CHECK(list->Remove(&b) == 0);
  CHECK(list->Next() == &c);
  CHECK(list->Next() == nullptr);
  CHECK(list->Prev() == nullptr);
  CHECK(list->Count() == 2);

  list->ReleaseAll();
  CHECK(list->IsEmpty() == 1);
  list->Add(&b);
  list->Release();
  CHECK(std::vector{a.releases, b.releases, c.releases} == std::vector{1, 0, 1});
}

TEST_CASE("a problem list searches by id and by level, and keeps its position when it finds nothing") {
  SampleProblems samples({SAMPLE_BROKEN_LINES, SAMPLE_STUBBORN});
  samples.PlantMissingFiles(2);
  MwProblemList& list = samples.Problems();
  const std::vector<MwProblem*> all = ItemsOf<MwProblem>(list);
  REQUIRE(all.size() == 4);
  CHECK(list.Next() == nullptr);
  CHECK(list.Prev() == all[2]);

  CHECK(list.FindById(SAMPLE_MISSING_FILE) == all[1]);
  CHECK(list.FindNextById(SAMPLE_MISSING_FILE) == all[2]);
  CHECK(list.FindNextById(SAMPLE_MISSING_FILE) == nullptr);
  CHECK(list.FirstOfLevel(kLevelTip) == nullptr);
  CHECK(list.Next() == all[3]);
  CHECK(list.FirstOfLevel(kLevelCritical) == all[0]);
  CHECK(list.NextOfLevel(kLevelCritical) == all[3]);
}

TEST_CASE("each kind of list asks its objects for the right text and id") {
  SampleProblems samples({SAMPLE_BROKEN_LINES});
  MwProblem& problem = samples.Find(SAMPLE_BROKEN_LINES);
  MwItemList* list = nullptr;

  problem.GetCauses(&list);
  auto* cause = static_cast<MwProblemCause*>(list->FindById(20));
  REQUIRE(cause);
  CHECK(list->FindByText(TextFrom(*cause, &MwProblemCause::GetText).c_str()) == cause);
  cause->GetSolutions(&list);
  CHECK(list->FindById(3) == list->First());
  CHECK(list->FindByText("Click Manual Fix to remove the lines.") == list->First());

  problem.GetDetails(&list);
  auto* detail = static_cast<MwProblemDetail*>(list->FindByText("BROKEN two"));
  REQUIRE(detail == list->Last());
  REQUIRE(samples.Fix(problem, detail) == 1);
  samples.Log().GetEntries(&list);
  auto* entry = static_cast<MwLogEntry*>(list->FindById(SAMPLE_BROKEN_LINES));
  REQUIRE(entry);
  entry->GetDetails(&list);
  CHECK(list->FindByText("BROKEN two") != nullptr);

  samples.IgnoreList().Add("the id", "the description");
  samples.IgnoreList().GetEntries(&list);
  CHECK(list->FindByText("the id") != nullptr);
  CHECK(list->FindByText("the description") == nullptr);
}

TEST_CASE("a string list holds copies") {
  MwStringList* list = CreateMwStringList();
  char text[] = "one";
  CHECK(list->Add(text) == 1);
  CHECK(list->Add(nullptr) == 0);
  text[0] = 'O';
  list->Add(text);
  CHECK(list->First() == std::string("one"));
  CHECK(list->Remove("missing") == 1);
  CHECK(list->Remove("one") == 1);
  CHECK(list->Count() == 1);
  CHECK(list->First() == std::string("One"));
  list->Release();
}
