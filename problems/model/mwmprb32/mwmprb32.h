// mwmprb32: the problem set, with which a check builds its result.
//
//   int WINAPI CheckSomething(HWND statusWindow, HGLOBAL* problemList, DWORD) {
//     ProblemSet problems(*problemList);
//     if (!problems.verify()) return kCheckHasNoList;
//     problems.set_lma(InText("Something Check"), InText("7100"), nullptr);
//     if (!problems.skip_problem(7100, text)) problems.add_prob_and_detail(7100, text, nullptr);
//     return problems.finish_check(problemList, kCheckRan);
//   }

//
// Members answer NULL or 0 for NULL arguments, a missing list, short memory and whatever the ignore list holds.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>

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

// The members and their types are those that the problem libraries import.
class MWMPRB32_CLASS ProblemSet {
 public:
  // Works on a new list.
  ProblemSet();
  // Works on the list in that block; NULL makes a new one.
  explicit ProblemSet(void* handle);
  // Releases a list that holds problems while the set owns it. An empty list's block stays with the caller, who also
  // ends the constructor's lock on it.
  ~ProblemSet();
  // Shares the list and the strings of the other set, so that only one of the two may be destroyed.
  ProblemSet& operator=(const ProblemSet& other);

  int verify();
  int problems_exist();

  // Ends a check as FinishCheck does, with the list in the caller's slot, and returns its result. The list is then the
  // caller's, and the set has none. Compiled into each check.
  int finish_check(HGLOBAL* slot, int ownResult) {
    if (!list_) return kCheckHasNoList;
    *slot = handle_;
    const MW_List* list = std::exchange(list_, nullptr);
    return FinishCheck(slot, *list, ownResult);
  }

  void set_window_hdl(HWND window);
  // The category of the problems that are added from now on.
  void set_category(char* category);

  // The three parts make up the ignore id of the problems that are added from now on. NULL clears a part.
  void set_lma(LmaPartNum part, char* text, LmaSetFlag flag);
  void set_lma(char* part1, char* part2, char* part3);
  void reset_lma();
  void set_lma_id();
  // Each sets the given parts and composes the id, which stays valid until it is composed again.
  char* get_lma();
  char* get_lma(char* part3);
  char* get_lma(char* part2, char* part3);
  char* get_lma(char* part1, char* part2, char* part3);

  // Nonzero when the set's id, or that of the detail (which may be NULL), is on the ignore list.
  int skip_problem(int problemId, char* detail);

  // The problem of that id. Only a new one gets the parameters.
  ProblemElem* add_problem(int problemId, MwDetailList* params);
  // Moves the strings into the problem, in place of its parameters. A list with nothing left to move changes nothing.
  void add_params(ProblemElem* problem, MwDetailList* params);

  // Each adds a detail item and then the parameters. The forms with values answer NULL when the text is there already.
  StringElem* add_prob_detail(ProblemElem* problem, char* text, MwDetailList* params);
  StringElem* add_prob_detail(ProblemElem* problem, char* text, unsigned short type, unsigned short length, void* data,
                              MwDetailList* params);
  StringElem* add_prob_detail(ProblemElem* problem, char* text, MwGenericDataList* values, MwDetailList* params);
  // The parameters go with the first text.
  void add_prob_details(ProblemElem* problem, MwDetailList* texts, MwDetailList* params);
  ProblemElem* add_prob_and_detail(int problemId, char* text, MwDetailList* params);
  ProblemElem* add_prob_and_details(int problemId, MwDetailList* texts, MwDetailList* params);

  ProblemElem* find_prob_elem(int problemId);
  StringElem* find_detail_item(int problemId, char* text);
  StringElem* find_detail_item(ProblemElem* problem, char* text);

  int is_detail_item_fixed(StringElem* item);
  int is_detail_item_fixed(int problemId, char* text);
  int is_prob_group_fixed(ProblemElem* problem);
  int is_prob_group_fixed(int problemId);
  // 0 for a problem without a list of details.
  int are_all_items_fixed(ProblemElem* problem);
  // The first item that is not fixed, from `from` itself on, or from the first for NULL.
  StringElem* get_unfixed_item(StringElem* from, ProblemElem* problem);

 private:
  friend void WINAPI ReleaseAllProblems(ProblemSet* problems);
  friend struct ProblemSetLayout;

  template <class AddValues>
  StringElem* AddDataDetail(ProblemElem* problem, char* text, MwDetailList* params, AddValues addValues);

  HGLOBAL handle_ = nullptr;
  MW_List* list_ = nullptr;
  char* parts_[3] = {};
  char* ignoreId_ = nullptr;
  HWND window_ = nullptr;
  int ownsList_ = 1;
  char* category_ = nullptr;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// A check that is built apart from this library keeps a set on its stack.
struct ProblemSetLayout {
  static_assert(sizeof(ProblemSet) == 36 && offsetof(ProblemSet, handle_) == 0 && offsetof(ProblemSet, list_) == 4 &&
                offsetof(ProblemSet, parts_) == 8 && offsetof(ProblemSet, ignoreId_) == 20 &&
                offsetof(ProblemSet, window_) == 24 && offsetof(ProblemSet, ownsList_) == 28 &&
                offsetof(ProblemSet, category_) == 32);
};
#pragma GCC diagnostic pop
