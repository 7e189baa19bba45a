// mwmprb32: the problem set, with which a check builds its result.
//
//   int WINAPI CheckSomething(HWND statusWindow, HGLOBAL* problemList, DWORD) {
//     ProblemSet problems(problemList);
//     if (!problems.verify()) return kCheckHasNoList;
//     problems.set_lma("Something Check", "7100", nullptr);
//     if (!problems.skip_problem(7100, text)) problems.add_prob_and_detail(7100, text, nullptr);
//     return problems.finish_check(kCheckRan);
//   }
//
// Members answer NULL or 0 for NULL arguments, a missing list, short memory and whatever the ignore list holds.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "problems/model/mwmprb32/data_lists.h"
#include "problems/model/problem_dll.h"

enum LmaPartNum : int { kLmaPart1 = 1, kLmaPart2 = 2, kLmaPart3 = 3 };
enum LmaSetFlag : int { kLmaKeepOthers = 0, kLmaClearFirst = 1, kLmaCompose = 2 };

// The size of the buffer of GetProblemNameString.
inline constexpr int kProblemNameSize = 128;

class ProblemSet;

extern "C" {

// Destroys the set's list with its problems and frees its block. Neither the set nor its slot keeps the handle.
void WINAPI ReleaseAllProblems(ProblemSet* problems);

// Append those of the texts that are not NULL, and return the list. set_ini_info answers NULL without `first`.
MwDetailList* WINAPI set_ini_info(MwDetailList* list, const char* first, const char* second, const char* third);
MwDetailList* WINAPI set_param_info(MwDetailList* list, const char* first, const char* second, const char* third,
                                    const char* fourth, const char* fifth);

// Point the outs at the problem's first parameters, or at NULL. get_ini_info does nothing at all unless the problem
// has parameters and all three outs are given; any out of get_param_info may be NULL.
void WINAPI get_ini_info(const ProblemElem* problem, char** first, char** second, char** third);
void WINAPI get_param_info(const ProblemElem* problem, char** first, char** second, char** third, char** fourth,
                           char** fifth);

// Copies the title of the problem's description, from whichever loaded library holds it, cut to kProblemNameSize bytes.
int WINAPI GetProblemNameString(char* name, int problemId);

// Composes an ignore id of the problem's id and causer, and writes the problem's name, cut to `width` characters and
// followed by ": " and the causer if it has one. `name` must hold width + 3 bytes and the causer.
int WINAPI GetProblemKey(HWND window, const ProblemElem* problem, char* id, int idSize, char* name, int width);

}  // extern "C"

class MWMPRB32_CLASS ProblemSet {
 public:
  // Works on a new list.
  ProblemSet();
  // Works on the list in that block; NULL makes a new one.
  explicit ProblemSet(void* handle);
  // Works on the list in the caller's slot, and keeps the slot up to date when the list is made or released.
  explicit ProblemSet(HGLOBAL* slot);
  // Releases a list that holds problems while the set owns it. An empty list's block stays with the caller.
  ~ProblemSet();

  int verify() const { return list_ != nullptr; }
  int problems_exist() const;
  HGLOBAL get_handle() const { return handle_; }
  // A set owns its list at first; 0 leaves the list to the caller.
  void set_owns_list(int owns) { ownsList_ = owns; }
  // Ends a check as FinishCheck does and returns its result. The list is the caller's, and the set has none afterwards.
  int finish_check(int ownResult);

  void set_window_hdl(HWND window);
  // The category of the problems that are added from now on.
  void set_category(const char* category);

  // The three parts make up the ignore id of the problems that are added from now on. NULL clears a part.
  void set_lma(LmaPartNum part, const char* text, LmaSetFlag flag);
  void set_lma(const char* part1, const char* part2, const char* part3);
  void reset_lma();
  void set_lma_id();
  // Each sets the given parts and composes the id, which stays valid until it is composed again.
  char* get_lma();
  char* get_lma(const char* part3);
  char* get_lma(const char* part2, const char* part3);
  char* get_lma(const char* part1, const char* part2, const char* part3);

  // Nonzero when the set's id, or that of the detail (which may be NULL), is on the ignore list.
  int skip_problem(int problemId, const char* detail) const;

  // The problem of that id. Only a new one gets the parameters.
  ProblemElem* add_problem(int problemId, MwDetailList* params);
  // Moves the strings into the problem, in place of its parameters. A list with nothing left to move changes nothing.
  void add_params(ProblemElem* problem, MwDetailList* params);

  // Each adds a detail item and then the parameters. The forms with values answer NULL when the text is there already.
  StringElem* add_prob_detail(ProblemElem* problem, const char* text, MwDetailList* params);
  StringElem* add_prob_detail(ProblemElem* problem, const char* text, uint16_t type, uint16_t length, const void* data,
                              MwDetailList* params);
  StringElem* add_prob_detail(ProblemElem* problem, const char* text, const MwGenericDataList* values,
                              MwDetailList* params);
  // The parameters go with the first text.
  void add_prob_details(ProblemElem* problem, const MwDetailList* texts, MwDetailList* params);
  ProblemElem* add_prob_and_detail(int problemId, const char* text, MwDetailList* params);
  ProblemElem* add_prob_and_details(int problemId, const MwDetailList* texts, MwDetailList* params);

  ProblemElem* find_prob_elem(int problemId) const;
  StringElem* find_detail_item(int problemId, const char* text) const;
  StringElem* find_detail_item(ProblemElem* problem, const char* text) const;

  int is_detail_item_fixed(const StringElem* item) const;
  int is_detail_item_fixed(int problemId, const char* text) const;
  int is_prob_group_fixed(const ProblemElem* problem) const;
  int is_prob_group_fixed(int problemId) const;
  // 0 for a problem without a list of details.
  int are_all_items_fixed(ProblemElem* problem) const;
  // The first item that is not fixed, from `from` itself on, or from the first for NULL.
  StringElem* get_unfixed_item(const StringElem* from, ProblemElem* problem) const;

 private:
  friend void WINAPI ReleaseAllProblems(ProblemSet* problems);

  std::string ComposeId() const;
  void ForgetList();
  template <class AddValues>
  StringElem* AddDataDetail(ProblemElem* problem, const char* text, MwDetailList* params, AddValues addValues);

  HGLOBAL handle_ = nullptr;
  MW_List* list_ = nullptr;
  char* parts_[3] = {};
  char* ignoreId_ = nullptr;
  HWND window_ = nullptr;
  int ownsList_ = 1;
  char* category_ = nullptr;
  HGLOBAL* callerSlot_ = nullptr;
};
