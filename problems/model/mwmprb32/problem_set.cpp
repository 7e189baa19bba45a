// The problem set: the list of one check and the ignore id under which its problems are looked up.
#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "problems/fixes/mwlma32/mwlma32.h"
#include "problems/model/ignore_id.h"
#include "problems/model/mwmprb32/mwmprb32.h"

namespace {

constexpr int kIgnoreIdSize = 256;

// A member would be an export that no caller knows.
std::string ComposedId(HWND window, char* const (&parts)[3]) {
  char id[kIgnoreIdSize] = "";
  lmaWSMComposeId(window, parts[0], parts[1], parts[2], id, sizeof id);
  return id;
}

}  // namespace

ProblemSet::ProblemSet() : ProblemSet(HGLOBAL{}) {}

ProblemSet::ProblemSet(void* handle) : handle_(handle) { list_ = LockProblemList(&handle_); }

ProblemSet::~ProblemSet() {
  reset_lma();
  FreeOwnedString(ignoreId_);
  FreeOwnedString(category_);
  // The lock that the constructor took is the check's to end (GlobalUnlock, then UnlockProblemList for an empty list),
  // and an empty block may be freed and its handle taken by another by now.
  if (ownsList_ == 1 && problems_exist()) ReleaseAllProblems(this);
}

int ProblemSet::verify() { return list_ != nullptr; }

int ProblemSet::problems_exist() { return list_ && !list_->list_empty(); }

ProblemSet& ProblemSet::operator=(const ProblemSet&) = default;

void ProblemSet::set_window_hdl(HWND window) {
  if (window) window_ = window;
}

void ProblemSet::set_category(char* category) { ReplaceOwnedString(category_, category); }

void ProblemSet::set_lma(LmaPartNum part, char* text, LmaSetFlag flag) {
  if (flag == kLmaClearFirst) reset_lma();
  if (part >= kLmaPart1 && part <= kLmaPart3) ReplaceOwnedString(parts_[part - kLmaPart1], text);
  if (flag == kLmaCompose) set_lma_id();
}

void ProblemSet::set_lma(char* part1, char* part2, char* part3) {
  set_lma(kLmaPart1, part1, kLmaClearFirst);
  set_lma(kLmaPart2, part2, kLmaKeepOthers);
  set_lma(kLmaPart3, part3, kLmaCompose);
}

void ProblemSet::reset_lma() {
  for (char*& part : parts_) FreeOwnedString(part);
}

void ProblemSet::set_lma_id() { ReplaceOwnedString(ignoreId_, ComposedId(window_, parts_).c_str()); }

char* ProblemSet::get_lma() {
  set_lma_id();
  return ignoreId_;
}

char* ProblemSet::get_lma(char* part3) {
  set_lma(kLmaPart3, part3, kLmaCompose);
  return ignoreId_;
}

char* ProblemSet::get_lma(char* part2, char* part3) {
  set_lma(kLmaPart2, part2, kLmaKeepOthers);
  return get_lma(part3);
}

char* ProblemSet::get_lma(char* part1, char* part2, char* part3) {
  set_lma(part1, part2, part3);
  return ignoreId_;
}

int ProblemSet::skip_problem(int, char* detail) {
  if (!list_) return 0;
  // Composed afresh, so that it is the very id that add_problem gives the problem.
  const std::string id = ComposedId(window_, parts_);
  if (const int skip = lmaSkipProblem(window_, id.c_str())) return skip;
  return detail ? lmaSkipProblem(window_, DetailIgnoreId(id, detail).c_str()) : 0;
}

ProblemElem* ProblemSet::add_problem(int problemId, MwDetailList* params) {
  if (!list_ || skip_problem(problemId, nullptr)) return nullptr;
  if (ProblemElem* existing = find_prob_elem(problemId)) return existing;
  auto* problem = new (std::nothrow) ProblemElem(list_, problemId, category_);
  if (!problem) return nullptr;
  SetStringSlot(&problem->ignoreId, get_lma());
  add_params(problem, params);
  return problem;
}

void ProblemSet::add_params(ProblemElem* problem, MwDetailList* params) {
  if (!problem || !params) return;
  int count = 0;
  while (params->entry(count)) ++count;
  if (count == 0) return;
  auto** moved = static_cast<char**>(std::malloc(count * sizeof(char*)));
  if (!moved) return;
  for (int i = 0; i < count; ++i) moved[i] = std::exchange(params->entries_[i], nullptr);
  FreeOwnedStrings(problem->parameters, problem->parameterCount);
  problem->parameters = moved;
  problem->parameterCount = count;
}

StringElem* ProblemSet::add_prob_detail(ProblemElem* problem, char* text, MwDetailList* params) {
  if (!problem || !text || skip_problem(problem->problemId, text)) return nullptr;
  problem->AddProblemString(text);
  StringElem* item = find_detail_item(problem, text);
  if (item) add_params(problem, params);
  return item;
}

template <class AddValues>
StringElem* ProblemSet::AddDataDetail(ProblemElem* problem, char* text, MwDetailList* params, AddValues addValues) {
  if (!problem || !text || skip_problem(problem->problemId, text) || !problem->EnsureSubProblems()) return nullptr;
  std::unique_ptr<StrElemPlusData> item;
  if (!find_detail_item(problem, text)) {
    item.reset(new (std::nothrow) StrElemPlusData);
    if (!item || !item->SetText(text) || !addValues(*item)) return nullptr;
    problem->subProblems->insert_after(nullptr, item.get());
  }
  add_params(problem, params);
  return item.release();
}

StringElem* ProblemSet::add_prob_detail(ProblemElem* problem, char* text, uint16_t type, uint16_t length, void* data,
                                        MwDetailList* params) {
  if (!data || length == 0 || type == 0) return nullptr;
  return AddDataDetail(problem, text, params,
                       [&](StrElemPlusData& item) { return item.add_value(data, length, type); });
}

StringElem* ProblemSet::add_prob_detail(ProblemElem* problem, char* text, MwGenericDataList* values,
                                        MwDetailList* params) {
  if (!values) return nullptr;
  return AddDataDetail(problem, text, params,
                       [&](StrElemPlusData& item) { return values->count() == 0 || item.add_values(values); });
}

void ProblemSet::add_prob_details(ProblemElem* problem, MwDetailList* texts, MwDetailList* params) {
  for (int i = 0; texts && i < texts->count(); ++i)
    add_prob_detail(problem, texts->entry(i), i == 0 ? params : nullptr);
}

ProblemElem* ProblemSet::add_prob_and_detail(int problemId, char* text, MwDetailList* params) {
  ProblemElem* problem = add_problem(problemId, nullptr);
  if (text && *text) add_prob_detail(problem, text, params);
  return problem;
}

ProblemElem* ProblemSet::add_prob_and_details(int problemId, MwDetailList* texts, MwDetailList* params) {
  if (!texts) return nullptr;
  ProblemElem* problem = add_problem(problemId, nullptr);
  add_prob_details(problem, texts, params);
  return problem;
}

ProblemElem* ProblemSet::find_prob_elem(int problemId) {
  return list_ ? static_cast<ProblemElem*>(list_->find(kPrimaryKey, &problemId)) : nullptr;
}

StringElem* ProblemSet::find_detail_item(int problemId, char* text) {
  return find_detail_item(find_prob_elem(problemId), text);
}

StringElem* ProblemSet::find_detail_item(ProblemElem* problem, char* text) {
  const MW_List* details = problem ? problem->GetSubProblems() : nullptr;
  return details && text ? static_cast<StringElem*>(details->find(kPrimaryKey, text)) : nullptr;
}

int ProblemSet::is_detail_item_fixed(StringElem* item) { return item && item->fixed == 1; }

int ProblemSet::is_detail_item_fixed(int problemId, char* text) {
  const StringElem* item = find_detail_item(problemId, text);
  return item && item->fixed != 0;
}

int ProblemSet::is_prob_group_fixed(ProblemElem* problem) {
  return problem && problem->fixScope != kItemFix && problem->fixResult == 1;
}

int ProblemSet::is_prob_group_fixed(int problemId) { return is_prob_group_fixed(find_prob_elem(problemId)); }

int ProblemSet::are_all_items_fixed(ProblemElem* problem) {
  return problem && problem->GetSubProblems() && !get_unfixed_item(nullptr, problem);
}

StringElem* ProblemSet::get_unfixed_item(StringElem* from, ProblemElem* problem) {
  const MW_List* details = problem ? problem->GetSubProblems() : nullptr;
  if (!details) return nullptr;
  bool reached = !from;
  for (MW_ListElem* elem = details->get_first(); elem; elem = details->get_next(elem)) {
    auto* item = static_cast<StringElem*>(elem);
    reached = reached || item == from;
    if (reached && !is_detail_item_fixed(item)) return item;
  }
  return nullptr;
}
