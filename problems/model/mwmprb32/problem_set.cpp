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

}  // namespace

ProblemSet::ProblemSet() : ProblemSet(HGLOBAL{}) {}

ProblemSet::ProblemSet(void* handle) : handle_(handle) { list_ = LockProblemList(&handle_); }

ProblemSet::ProblemSet(HGLOBAL* slot) : callerSlot_(slot) {
  list_ = LockProblemList(slot);
  if (list_) handle_ = *slot;
}

ProblemSet::~ProblemSet() {
  reset_lma();
  FreeOwnedString(ignoreId_);
  FreeOwnedString(category_);
  if (ownsList_ == 1 && problems_exist()) {
    ReleaseAllProblems(this);
  } else if (list_) {
    GlobalUnlock(handle_);
  }
}

int ProblemSet::problems_exist() const { return list_ && !list_->list_empty(); }

int ProblemSet::finish_check(int ownResult) {
  if (!list_) return kCheckHasNoList;
  const int result = FinishCheck(&handle_, *list_, ownResult);
  ForgetList();
  return result;
}

// Passes the handle, which may be gone by now, on to the caller's slot.
void ProblemSet::ForgetList() {
  if (callerSlot_) *callerSlot_ = handle_;
  list_ = nullptr;
}

void ProblemSet::set_window_hdl(HWND window) {
  if (window) window_ = window;
}

void ProblemSet::set_category(const char* category) { ReplaceOwnedString(category_, category); }

void ProblemSet::set_lma(LmaPartNum part, const char* text, LmaSetFlag flag) {
  if (flag == kLmaClearFirst) reset_lma();
  if (part >= kLmaPart1 && part <= kLmaPart3) ReplaceOwnedString(parts_[part - kLmaPart1], text);
  if (flag == kLmaCompose) set_lma_id();
}

void ProblemSet::set_lma(const char* part1, const char* part2, const char* part3) {
  set_lma(kLmaPart1, part1, kLmaClearFirst);
  set_lma(kLmaPart2, part2, kLmaKeepOthers);
  set_lma(kLmaPart3, part3, kLmaCompose);
}

void ProblemSet::reset_lma() {
  for (char*& part : parts_) FreeOwnedString(part);
}

std::string ProblemSet::ComposeId() const {
  char id[kIgnoreIdSize] = "";
  lmaWSMComposeId(window_, parts_[0], parts_[1], parts_[2], id, sizeof id);
  return id;
}

void ProblemSet::set_lma_id() { ReplaceOwnedString(ignoreId_, ComposeId().c_str()); }

char* ProblemSet::get_lma() {
  set_lma_id();
  return ignoreId_;
}

char* ProblemSet::get_lma(const char* part3) {
  set_lma(kLmaPart3, part3, kLmaCompose);
  return ignoreId_;
}

char* ProblemSet::get_lma(const char* part2, const char* part3) {
  set_lma(kLmaPart2, part2, kLmaKeepOthers);
  return get_lma(part3);
}

char* ProblemSet::get_lma(const char* part1, const char* part2, const char* part3) {
  set_lma(part1, part2, part3);
  return ignoreId_;
}

int ProblemSet::skip_problem(int, const char* detail) const {
  if (!list_) return 0;
  // Composed afresh, so that it is the very id that add_problem gives the problem.
  const std::string id = ComposeId();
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

StringElem* ProblemSet::add_prob_detail(ProblemElem* problem, const char* text, MwDetailList* params) {
  if (!problem || !text || skip_problem(problem->problemId, text)) return nullptr;
  problem->AddProblemString(text);
  StringElem* item = find_detail_item(problem, text);
  if (item) add_params(problem, params);
  return item;
}

template <class AddValues>
StringElem* ProblemSet::AddDataDetail(ProblemElem* problem, const char* text, MwDetailList* params,
                                      AddValues addValues) {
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

StringElem* ProblemSet::add_prob_detail(ProblemElem* problem, const char* text, uint16_t type, uint16_t length,
                                        const void* data, MwDetailList* params) {
  if (!data || length == 0 || type == 0) return nullptr;
  return AddDataDetail(problem, text, params,
                       [&](StrElemPlusData& item) { return item.add_value(data, length, type); });
}

StringElem* ProblemSet::add_prob_detail(ProblemElem* problem, const char* text, const MwGenericDataList* values,
                                        MwDetailList* params) {
  if (!values) return nullptr;
  return AddDataDetail(problem, text, params,
                       [&](StrElemPlusData& item) { return values->count() == 0 || item.add_values(values); });
}

void ProblemSet::add_prob_details(ProblemElem* problem, const MwDetailList* texts, MwDetailList* params) {
  for (int i = 0; texts && i < texts->count(); ++i)
    add_prob_detail(problem, texts->entry(i), i == 0 ? params : nullptr);
}

ProblemElem* ProblemSet::add_prob_and_detail(int problemId, const char* text, MwDetailList* params) {
  ProblemElem* problem = add_problem(problemId, nullptr);
  if (text && *text) add_prob_detail(problem, text, params);
  return problem;
}

ProblemElem* ProblemSet::add_prob_and_details(int problemId, const MwDetailList* texts, MwDetailList* params) {
  if (!texts) return nullptr;
  ProblemElem* problem = add_problem(problemId, nullptr);
  add_prob_details(problem, texts, params);
  return problem;
}

ProblemElem* ProblemSet::find_prob_elem(int problemId) const {
  return list_ ? static_cast<ProblemElem*>(list_->find(kPrimaryKey, &problemId)) : nullptr;
}

StringElem* ProblemSet::find_detail_item(int problemId, const char* text) const {
  return find_detail_item(find_prob_elem(problemId), text);
}

StringElem* ProblemSet::find_detail_item(ProblemElem* problem, const char* text) const {
  const MW_List* details = problem ? problem->GetSubProblems() : nullptr;
  return details && text ? static_cast<StringElem*>(details->find(kPrimaryKey, text)) : nullptr;
}

int ProblemSet::is_detail_item_fixed(const StringElem* item) const { return item && item->fixed == 1; }

int ProblemSet::is_detail_item_fixed(int problemId, const char* text) const {
  const StringElem* item = find_detail_item(problemId, text);
  return item && item->fixed != 0;
}

int ProblemSet::is_prob_group_fixed(const ProblemElem* problem) const {
  return problem && problem->fixScope != kItemFix && problem->fixResult == 1;
}

int ProblemSet::is_prob_group_fixed(int problemId) const { return is_prob_group_fixed(find_prob_elem(problemId)); }

int ProblemSet::are_all_items_fixed(ProblemElem* problem) const {
  return problem && problem->GetSubProblems() && !get_unfixed_item(nullptr, problem);
}

StringElem* ProblemSet::get_unfixed_item(const StringElem* from, ProblemElem* problem) const {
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
