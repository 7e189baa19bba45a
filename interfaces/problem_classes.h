// The persistent classes of the seven problem-class libraries, as one table.
//
// A row gives the class, its base and the number of strings that the class adds. Each class owns these strings, which
// start as NULL, and stores them in order after its version word.
#pragma once

#include <array>
#include <concepts>

#include "problems/model/problem.h"

// clang-format off
#define MWPROB32_CLASSES(ROW)                     \
  ROW(FilesToBeFound,             ProblemElem, 0) \
  ROW(IllegalFiles,               ProblemElem, 0) \
  ROW(MissingDirectories,         ProblemElem, 0) \
  ROW(MissingDirectoriesFromPath, ProblemElem, 0) \
  ROW(MissingIniDirectories,      ProblemElem, 0) \
  ROW(MissingCfgDirectories,      ProblemElem, 0) \
  ROW(MissingEnvVarDirectories,   ProblemElem, 0) \
  ROW(MissingIniEntries,          ProblemElem, 0) \
  ROW(MissingIniEntriesWithFix,   ProblemElem, 0) \
  ROW(InvalidIniEntries,          ProblemElem, 0) \
  ROW(CorruptedIniEntries,        ProblemElem, 0) \
  ROW(MissingFilesFromIni,        ProblemElem, 0) \
  ROW(MissingOleServers,          ProblemElem, 0) \
  ROW(IniProblem,                 StringElem,  0) \
  ROW(MissingFileFromIni,         IniProblem,  0) \
  ROW(InvalidIniEntry,            IniProblem,  0) \
  ROW(MissingIniEntryWithFix,     IniProblem,  0) \
  ROW(MissingDir,                 StringElem,  0) \
  ROW(MissingIniDir,              MissingDir,  0) \
  ROW(MissingCfgDir,              MissingDir,  0) \
  ROW(MissingEnvVarDir,           MissingDir,  0)

#define MWAPPL32_CLASSES(ROW)              \
  ROW(Constant,     MW_ListElem,        5) \
  ROW(DirInfo,      MW_ListElem,        1) \
  ROW(InitFileInfo, MwPersistentObject, 1) \
  ROW(ApplInfo,     MwPersistentObject, 1)

#define MWPCOM32_CLASSES(ROW)             \
  ROW(LocatedFile,        MW_ListElem, 3) \
  ROW(GlobalConstantInfo, MW_ListElem, 1) \
  ROW(Maplet,             StringElem,  0) \
  ROW(MissingOleSvr,      StringElem,  0) \
  ROW(FileInfo,           StringElem,  0)

#define MWPWND32_CLASSES(ROW)          \
  ROW(AssocInfo,       Maplet,      0) \
  ROW(OleProblem,      StringElem,  0) \
  ROW(ProgmanItemData, StringElem,  0) \
  ROW(ProgmanProblem,  ProblemElem, 4)

#define MWMEDI32_CLASSES(ROW) ROW(MStringElem, StringElem, 0)
#define MW_VIRUS_CLASSES(ROW) ROW(VirusDetail, StringElem, 0)
#define MWISPC_CLASSES(ROW)   ROW(ISPProblem,  StringElem, 0)
// clang-format on

#define ALL_PROBLEM_LIBRARY_CLASSES(ROW) \
  MWPROB32_CLASSES(ROW)                  \
  MWAPPL32_CLASSES(ROW)                  \
  MWPCOM32_CLASSES(ROW)                  \
  MWPWND32_CLASSES(ROW)                  \
  MWMEDI32_CLASSES(ROW)                  \
  MW_VIRUS_CLASSES(ROW)                  \
  MWISPC_CLASSES(ROW)

#ifdef MW_DEFINE_PROBLEM_CLASSES
#define PROBLEM_LIBRARY_CLASS MW_EXPORTED_CLASS
#else
#define PROBLEM_LIBRARY_CLASS
#endif

// The category of a problem that is made with only an owner and an id.
template <class Problem>
inline constexpr const char* kCategoryOf = nullptr;
template <>
inline constexpr const char* kCategoryOf<class ProgmanProblem> = "PROGRAM MANAGER";

// A class has the constructors of its base, and a problem class also (owner, problem id). Names of classes cannot
// stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define DECLARE_PROBLEM_CLASS(Name, Base, kFieldCount)                      \
  class PROBLEM_LIBRARY_CLASS Name : public Base {                          \
   public:                                                                  \
    Name();                                                                 \
    using Base::Base;                                                       \
    template <std::same_as<ProblemElem> Problem = Base>                     \
    Name(MW_List* owner, int id) : Problem(owner, id, kCategoryOf<Name>) {} \
    MW_SHALLOW_COPY(Name);                                                  \
    int Load(MwStream* stream) override;                                    \
    int Save(MwStream* stream) override;                                    \
    void GetCLSID(GUID* clsid) override;                                    \
    ~Name() override;                                                       \
    std::array<char*, kFieldCount> fields = {};                             \
  };                                                                        \
  MW_DEFINE_SHALLOW_COPY(Name);
// NOLINTEND(bugprone-macro-parentheses)

ALL_PROBLEM_LIBRARY_CLASSES(DECLARE_PROBLEM_CLASS)

// List elements of MWPCOM32 that are no records of their own: Program Manager items and groups, and the functions of
// an application. They load and save as MW_ListElem does; MWPCOM32 holds their compare.
#define MWPCOM32_LIST_CLASSES(ROW) ROW(PgmItem) ROW(PgmGroup) ROW(ApplFunction)

// NOLINTBEGIN(bugprone-macro-parentheses)
#define DECLARE_LIST_CLASS(Name)                          \
  class PROBLEM_LIBRARY_CLASS Name : public MW_ListElem { \
   public:                                                \
    Name() = default;                                     \
    using MW_ListElem::MW_ListElem;                       \
    MW_SHALLOW_COPY(Name);                                \
    using MW_ListElem::compare;                           \
    int compare(void* key) override;                      \
  };                                                      \
  MW_DEFINE_SHALLOW_COPY(Name);
// NOLINTEND(bugprone-macro-parentheses)

MWPCOM32_LIST_CLASSES(DECLARE_LIST_CLASS)

#if defined(_WIN32)
// The factory sets these members of the objects that it makes without a constructor.
static_assert(sizeof(Constant) == sizeof(MW_ListElem) + 5 * 4 && sizeof(LocatedFile) == sizeof(MW_ListElem) + 3 * 4 &&
              sizeof(ProgmanProblem) == sizeof(ProblemElem) + 4 * 4);
#endif
