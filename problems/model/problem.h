// One detected problem, its detail items and its parameter table. The bodies lie in MWPUTL32.
//
// Every char* member is owned: set it with ReplaceOwnedString or SetStringSlot, never to a literal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "problems/model/fix_record.h"
#include "problems/model/list.h"
#include "problems/model/owned_string.h"

enum MwProblemSeverityLevel : int {
  kLevelUnset = 0,
  kLevelPotential = 1,
  kLevelTip = 2,  // a tip or a performance issue
  kLevelCritical = 3,
};

// The values of ProblemElem::fixScope.
inline constexpr int kItemFix = 0;
inline constexpr int kGroupFix = 1;

// A list element that carries one text: the detail item of a problem.
class MWPUTL32_CLASS StringElem : public MW_ListElem {
 public:
  StringElem();
  explicit StringElem(MW_List* owner);
  StringElem(MW_List* owner, char* text);
  // Compiled into the caller, as all members that are written here.
  StringElem(MW_List* owner, const char* text) : StringElem(owner) { SetText(text); }
  StringElem(MW_List* owner, std::nullptr_t) : StringElem(owner) {}
  MW_SHALLOW_COPY(StringElem);

  int Load(MwStream* stream) override;
  int Save(MwStream* stream) override;
  void GetCLSID(GUID* clsid) override;
  ~StringElem() override;

  // The key is a text, and case matters.
  int compare(void* key) override;
  using MW_ListElem::compare;

  // Never NULL.
  const char* GetText() const { return text_ ? text_ : ""; }
  uint32_t GetLength() const { return length_; }
  // 0 when memory is short.
  int SetText(const char* text) {
    const bool copied = ReplaceOwnedString(text_, text);
    length_ = static_cast<uint32_t>(std::strlen(GetText()));
    return copied;
  }

  // The members keep the order of the three words of text and state and the fixed flag, on which the classes of the
  // problem libraries that derive from this one rely.
 private:
  friend struct ProblemLayout;
  char* text_ = nullptr;
  uint32_t length_ = 0;

 public:
  // The id under which the check looks this item up in the ignore list. A check need not set it when it uses
  // DetailIgnoreId (ignore_id.h), as ProblemSet does.
  char* ignoreId = nullptr;
  int fixed = 0;  // 1 when the item has been fixed
};

// The detail item of a printer problem. The three words belong to the printer libraries and are not stored.
class MWPUTL32_CLASS PrnProblem : public StringElem {
 public:
  using StringElem::StringElem;
  MW_SHALLOW_COPY(PrnProblem);
  ~PrnProblem() override;

  uint32_t printerWords[3] = {};
};

class MWPUTL32_CLASS ParamLookupTable : public MwPersistentObject {
 public:
  ParamLookupTable();
  MW_SHALLOW_COPY(ParamLookupTable);

  int Load(MwStream* stream) override;
  int Save(MwStream* stream) override;
  void GetCLSID(GUID* clsid) override;
  ~ParamLookupTable() override;

  // Appends copies of the pair; 0 for NULL or when memory is short. Compiled into the caller.
  int Add(const char* name, const char* value) {
    void* grown = std::realloc(pairs, 2 * (count + 1) * sizeof *pairs);
    if (!grown) return 0;
    pairs = static_cast<char**>(grown);
    char** pair = pairs + 2 * count;
    pair[0] = NewOwnedString(name);
    pair[1] = NewOwnedString(value);
    if (!pair[0] || !pair[1]) {
      FreeOwnedString(pair[0]);
      FreeOwnedString(pair[1]);
      return 0;
    }
    ++count;
    return 1;
  }

  int count = 0;
  char** pairs = nullptr;  // name 0, value 0, name 1, value 1, ...
};

class MWPUTL32_CLASS ProblemElem : public MW_ListElem {
 public:
  ProblemElem();
  // Appends the new problem to `owner`; NULL leaves it unlinked.
  ProblemElem(MW_List* owner, int problemId, char* category);
  // Compiled into the caller, as all members that are written here.
  ProblemElem(MW_List* owner, int problemId, const char* category) : ProblemElem(owner, problemId, InText(category)) {}
  ProblemElem(MW_List* owner, int problemId, std::nullptr_t)
      : ProblemElem(owner, problemId, static_cast<char*>(nullptr)) {}
  MW_SHALLOW_COPY(ProblemElem);

  int Load(MwStream* stream) override;
  int Save(MwStream* stream) override;
  void GetCLSID(GUID* clsid) override;
  ~ProblemElem() override;

  // The key is the address of an int: the problem id.
  int compare(void* key) override;
  using MW_ListElem::compare;

  MW_INLINE_MEMBER virtual MW_List* GetSubProblems() { return subProblems; }
  MW_INLINE_MEMBER virtual char* ReturnItemNameForDialog() { return nullptr; }
  MW_INLINE_MEMBER virtual char* ReturnIvDirNameForDialog() { return nullptr; }
  MW_INLINE_MEMBER virtual int CauserIsOneOfThem(char*, int) { return 0; }

  MW_INLINE_MEMBER char* GetTitle() { return title; }
  MW_INLINE_MEMBER char* GetDisplayTitle() { return displayTitle; }
  char* GetTitle() const { return title; }
  char* GetDisplayTitle() const { return displayTitle; }

  // The list of detail items, which is made when there is none yet; NULL when memory is short. Compiled into the
  // caller, as is AddParameter.
  MW_List* EnsureSubProblems() {
    if (!subProblems) subProblems = new (std::nothrow) MW_List;
    return subProblems;
  }
  // Appends a detail item with that text; 0 for NULL or when memory is short.
  int AddProblemString(char* text);
  int AddProblemString(const char* text) { return AddProblemString(InText(text)); }
  // Appends a copy of the text to the parameters; 0 for NULL or when memory is short.
  int AddParameter(const char* text) {
    char* copy = NewOwnedString(text);
    void* grown = copy ? std::realloc(parameters, (parameterCount + 1) * sizeof *parameters) : nullptr;
    if (!grown) {
      FreeOwnedString(copy);
      return 0;
    }
    parameters = static_cast<char**>(grown);
    parameters[parameterCount++] = copy;
    return 1;
  }

  // Records one operation of a fix (see FixOperationCode): the code, 1, the operation's texts and a nullptr.
  // 0 when texts are missing or the file's present content cannot be kept; the change could then not be undone.
  int LogFixOperation(long code, int one, ...);

  // The members stand where the problem libraries, which derive their classes from this one, expect them; the reserved
  // words keep those places.
  int problemId = 0;               // also the id of the description resource
  char* ignoreId = nullptr;        // the id under which the check looks the problem up in the ignore list
  MW_List* subProblems = nullptr;  // owned; holds StringElems
  int parameterCount = 0;
  char** parameters = nullptr;  // owned; they fill "%1" to "%9" in the texts of the description
  char* category = nullptr;
  char* causer = nullptr;      // in an item fix, the text of the detail item to fix
  int severity = kLevelUnset;  // unset: the level under which the check is registered
  int fixScope = kItemFix;
  int fixResult = 0;  // 1 when the problem has been fixed
  char* commonString = nullptr;
  int automaticFix = 0;  // during a fix: 1 for AutoFix, 0 for Manual Fix
  char* title = nullptr;
  int restartNeeded = 0;             // a fix sets it to 1 when it takes effect only after a restart
  FixJournal* fixJournal = nullptr;  // owned; NULL while nothing is logged
  uint32_t reserved1[2] = {};
  uint32_t printerValue = 0;
  uint32_t reserved2[3] = {};
  uint16_t reserved3 = 0;
  uint32_t reserved4 = 0;
  char* displayTitle = nullptr;
};

MW_DEFINE_SHALLOW_COPY(StringElem);
MW_DEFINE_SHALLOW_COPY(PrnProblem);
MW_DEFINE_SHALLOW_COPY(ParamLookupTable);
MW_DEFINE_SHALLOW_COPY(ProblemElem);

#if defined(_WIN32)
// The classes of the problem libraries depend on these places. GCC lays out these classes, which have a virtual table
// but no virtual base, as plain records.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
struct ProblemLayout {
  static_assert(sizeof(StringElem) == 32 && offsetof(StringElem, text_) == 16 && offsetof(StringElem, fixed) == 28);
  static_assert(sizeof(PrnProblem) == 44 && offsetof(PrnProblem, printerWords) == 32);
  static_assert(sizeof(ParamLookupTable) == 12 && offsetof(ParamLookupTable, count) == 4 &&
                offsetof(ParamLookupTable, pairs) == 8);
  static_assert(offsetof(ProblemElem, problemId) == 16 && offsetof(ProblemElem, ignoreId) == 20 &&
                offsetof(ProblemElem, subProblems) == 24 && offsetof(ProblemElem, parameterCount) == 28 &&
                offsetof(ProblemElem, parameters) == 32 && offsetof(ProblemElem, causer) == 40);
  static_assert(offsetof(ProblemElem, fixScope) == 48 && offsetof(ProblemElem, fixResult) == 52 &&
                offsetof(ProblemElem, commonString) == 56 && offsetof(ProblemElem, title) == 64);
  static_assert(offsetof(ProblemElem, printerValue) == 84 && offsetof(ProblemElem, reserved3) == 100 &&
                offsetof(ProblemElem, reserved4) == 104 && offsetof(ProblemElem, displayTitle) == 108);
  static_assert(sizeof(ProblemElem) == 112);
};
#pragma GCC diagnostic pop
#endif
