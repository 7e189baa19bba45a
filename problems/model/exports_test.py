"""Holds the export tables of the problem model's libraries to the members that their callers bind by name.

A problem library that is built apart from the suite imports these members by their decorated names, so a member that
is missing, or declared with other parameter types, keeps it from loading. No library exports anything else: a
deliverable which needs more of the problem-class library fails to load here as it would with the real one, and no
caller comes to depend on a member that a library keeps to itself.

exports_test.py FOLDER
"""

import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
import pe  # noqa: E402


def copies(*classes):
    return [f"{name}::{member}" for name in classes for member in (f"{name}({name} const&)", f"operator=({name} const&)")]


def whole(*classes):
    return [f"{kind} for {name}" for name in classes for kind in ("vtable", "typeinfo")]


RECORD_MEMBERS = ["Load(MwStream*)", "Save(MwStream*)", "GetCLSID(_GUID*)"]

# The services of the problem-class library, by ordinal.
SERVICES = {1: "LockProblemList", 2: "UnlockProblemList", 3: "SetStringSlot", 4: "FreeStringSlot", 5: "DeleteList",
            6: "NextTokenByChar", 8: "LoadStringCopy", 9: "FreeStringCopy", 10: "ShowMessage"}

# Its class members: the bodies that the shared problem classes do not carry in their declarations.
PROBLEM_CLASS_BODIES = [
    "MW_ListElem::MW_ListElem()", "MW_ListElem::MW_ListElem(MW_List*, int, unsigned long)", "MW_ListElem::~MW_ListElem()",
    "MW_ListElem::compare(unsigned short, void*)", "MW_ListElem::compare(void*)",
    *[f"MW_ListElem::{member}" for member in RECORD_MEMBERS],
    "StringElem::StringElem()", "StringElem::StringElem(MW_List*)", "StringElem::StringElem(MW_List*, char*)",
    "StringElem::~StringElem()", "StringElem::compare(void*)", *[f"StringElem::{member}" for member in RECORD_MEMBERS],
    "ProblemElem::ProblemElem()", "ProblemElem::ProblemElem(MW_List*, int, char*)", "ProblemElem::~ProblemElem()",
    "ProblemElem::compare(void*)", *[f"ProblemElem::{member}" for member in RECORD_MEMBERS],
    "ProblemElem::AddProblemString(char*)", "ProblemElem::LogFixOperation(long, int, ...)",
    "ParamLookupTable::ParamLookupTable()", "ParamLookupTable::~ParamLookupTable()",
    *[f"ParamLookupTable::{member}" for member in RECORD_MEMBERS],
    "MW_List::MW_List()", "MW_List::~MW_List()", "MW_List::get_first(int)", "MW_List::get_next(MW_ListElem*)",
    "MW_List::get_prev(MW_ListElem*)", "MW_List::find(int, void*)",
    "MW_List::insert_before(MW_ListElem*, MW_ListElem*, int)", "MW_List::insert_after(MW_ListElem*, MW_ListElem*, int)",
    "MW_List::extract(MW_ListElem*)", "PrnProblem::~PrnProblem()",
    *whole("MW_ListElem", "StringElem", "ProblemElem", "ParamLookupTable", "MW_List", "PrnProblem"),
]

# The members that the shared problem classes carry in their declarations, of which a library exports a copy.
INLINE_MEMBERS = [
    "MwPersistentObject::MwPersistentObject()", "MwPersistentObject::~MwPersistentObject()",
    "MW_ListElem::is_dbl_linked()", "MW_DblListElem::is_dbl_linked()", "MW_List::is_sorted()", "MW_List::get_num()",
    "MW_List::list_empty()", "ProblemElem::GetSubProblems()", "ProblemElem::ReturnItemNameForDialog()",
    "ProblemElem::ReturnIvDirNameForDialog()", "ProblemElem::CauserIsOneOfThem(char*, int)", "ProblemElem::GetTitle()",
    "ProblemElem::GetDisplayTitle()",
    *copies("MwPersistentObject", "MW_ListElem", "MW_DblListElem", "MW_List", "StringElem", "PrnProblem",
            "ParamLookupTable", "ProblemElem"),
]

PROBLEM_SET = [
    f"ProblemSet::{member}" for member in [
        "ProblemSet()", "ProblemSet(void*)", "~ProblemSet()", "operator=(ProblemSet const&)", "verify()",
        "problems_exist()", "set_window_hdl(HWND__*)", "set_category(char*)", "set_lma(LmaPartNum, char*, LmaSetFlag)",
        "set_lma(char*, char*, char*)", "reset_lma()", "set_lma_id()", "get_lma()", "get_lma(char*)",
        "get_lma(char*, char*)", "get_lma(char*, char*, char*)", "skip_problem(int, char*)",
        "add_problem(int, MwDetailList*)", "add_params(ProblemElem*, MwDetailList*)",
        "add_prob_detail(ProblemElem*, char*, MwDetailList*)",
        "add_prob_detail(ProblemElem*, char*, unsigned short, unsigned short, void*, MwDetailList*)",
        "add_prob_detail(ProblemElem*, char*, MwGenericDataList*, MwDetailList*)",
        "add_prob_details(ProblemElem*, MwDetailList*, MwDetailList*)", "add_prob_and_detail(int, char*, MwDetailList*)",
        "add_prob_and_details(int, MwDetailList*, MwDetailList*)", "find_prob_elem(int)",
        "find_detail_item(int, char*)", "find_detail_item(ProblemElem*, char*)", "is_detail_item_fixed(StringElem*)",
        "is_detail_item_fixed(int, char*)", "is_prob_group_fixed(ProblemElem*)", "is_prob_group_fixed(int)",
        "are_all_items_fixed(ProblemElem*)", "get_unfixed_item(StringElem*, ProblemElem*)",
    ]
]

DATA_LISTS = [
    *[f"MwDetailList::{member}" for member in [
        "add(char*)", "insert(int, char*)", "empty()", "find(char*)", "count()", "entry(int)", "~MwDetailList()",
        "operator=(MwDetailList const&)"]],
    *[f"MwGenericDataList::{member}" for member in [
        "MwGenericDataList()", "~MwGenericDataList()", *RECORD_MEMBERS, "add(void*, unsigned int, unsigned int)",
        "insert(int, void*, unsigned short, unsigned short)", "empty()", "find(void*, unsigned short)", "count()",
        "entry(int)", "entry_len(int)", "entry_type(int)"]],
    *copies("MwGenericDataList", "StrElemPlusData"),
    *[f"StrElemPlusData::{member}" for member in [
        "StrElemPlusData()", "StrElemPlusData(MW_List*)", "StrElemPlusData(MW_List*, char*)", "~StrElemPlusData()",
        *RECORD_MEMBERS, "verify()", "add_value(void*, unsigned short, unsigned short)",
        "add_values(MwGenericDataList*)", "get_data(unsigned short, unsigned short*, unsigned short*)",
        "GetDataPtr()"]],
    *whole("StrElemPlusData", "MwGenericDataList"),
]

MWMPRB32_FUNCTIONS = ["ReleaseAllProblems", "set_ini_info", "set_param_info", "get_ini_info", "get_param_info",
                      "GetProblemNameString", "GetProblemKey"]

# The classes whose header-inline members the factory exports: those whose objects it makes, and the list elements of
# Program Manager items, groups and application functions, which are no records of their own.
FACTORY_CLASSES = [
    "FilesToBeFound", "IllegalFiles", "MissingDirectories", "MissingDirectoriesFromPath", "MissingIniDirectories",
    "MissingCfgDirectories", "MissingEnvVarDirectories", "MissingIniEntries", "MissingIniEntriesWithFix",
    "InvalidIniEntries", "CorruptedIniEntries", "MissingFilesFromIni", "MissingOleServers", "Constant", "DirInfo",
    "InitFileInfo", "MissingOleSvr", "IniProblem", "MissingFileFromIni", "InvalidIniEntry", "FileInfo", "MissingDir",
    "GlobalConstantInfo", "MissingIniDir", "MissingCfgDir", "MissingEnvVarDir", "ApplInfo", "LocatedFile", "Maplet",
    "MStringElem", "AssocInfo", "OleProblem", "ProgmanItemData", "MissingIniEntryWithFix", "ProgmanProblem",
    "VirusDetail", "DriverProblem", "ISPProblem", "StrElemPlusData", "MwGenericDataList", "PgmItem", "PgmGroup",
    "ApplFunction",
]

LIST_FACTORIES = [f"CreateMw{kind}List" for kind in ["Problem", "Solution", "Detail", "Cause", "String", "FixedProblem",
                                                     "FixedDetail", "FixOperation", "LmaProblem"]]

# The members of the three list classes, in their slots' order.
LIST_CLASSES = [
    *[f"MwItemList::{member}" for member in [
        "MwItemList(MwListItemFactory*)", "Release()", "Add(void*)", "Remove(void*)", "First()", "Last()", "Next()",
        "Prev()", "FindByText(char const*)", "FindById(int)", "Count()", "IsEmpty()", "RemoveAll()", "ReleaseAll()",
        "~MwItemList()"]],
    *[f"MwProblemList::{member}" for member in [
        "MwProblemList(MwListItemFactory*)", "Release()", "Add(MwProblem*)", "Remove(MwProblem*)", "First()", "Last()",
        "Next()", "Prev()", "FindById(int)", "FindNextById(int)", "FirstOfLevel(int)", "NextOfLevel(int)", "Count()",
        "IsEmpty()", "RemoveAll()", "ReleaseAll()", "~MwProblemList()"]],
    *[f"MwStringList::{member}" for member in [
        "MwStringList(MwListItemFactory*)", "Release()", "Add(char const*)", "Remove(char const*)", "First()",
        "Last()", "Next()", "Prev()", "Count()", "IsEmpty()", "ReleaseAll()", "~MwStringList()"]],
    *whole("MwItemList", "MwProblemList", "MwStringList"),
]

GENERIC_EDITING_FUNCTIONS = ["AsciiFileFreeList", *[f"csx_{name}" for name in [
    "OpenAsciiFile", "SaveAsciiFile", "CloseAsciiFile", "GetMatchingLinesInAsciiFile", "GetNumInMwList",
    "GetFirstLineInAsciiFile", "GetNextLineInAsciiFile", "GetAsciiLineText", "DeleteMwList", "RemoveLineFromAsciiFile",
    "AddLineOnTopOfAsciiFile", "AppendLineInAsciiFile", "WriteOutAsciiFileLogMsgs"]]]

# The bodies of the line and file classes; a line is a list element, so it has a virtual table. Their texts are
# char*, and none of them is a constant member, as the problem classes are declared.
GENERIC_EDITING_BODIES = [
    *[f"AsciiLine::{member}" for member in [
        "AsciiLine(MW_List*, char*)", "AsciiLine(MW_List*, AsciiLine*)", "~AsciiLine()", "contains(char*, short)",
        "get_matching_token(char*, char, char, int, int&, short)",
        "get_matching_token(char*, char, char*, char, short, short)", "modify(char*, char, int, char, char*, short)",
        "modify(char*, char, char*, char, char*, short, short)"]],
    *whole("AsciiLine"),
    *[f"AsciiFile::{member}" for member in [
        "AsciiFile(char*, char*, int)", "~AsciiFile()", "add_on_top(char*)", "append(char*, char*, short, short)",
        "remove(char*, short, short)", "modify(char*, char, int, char, char*, short)",
        "modify(char*, char, char*, char, char*, short, short)", "move_line(char*, short, char*, short, short)",
        "is_before(char*, short, char*, short)", "get_matching_lines(char*, short, short)",
        "get_matching_line(char*, short)", "get_all_devices()", "remove_comments()", "howbig()", "save(char*)",
        "flush()"]],
]

# The members that the line and file classes carry in their declarations.
GENERIC_EDITING = ["AsciiLine::device()", "AsciiLine::skip()", "AsciiLine::howbig()", "AsciiLine::get()",
                   "AsciiFile::SetProblemElem(ProblemElem*)", "AsciiFile::ResetProblemElem()",
                   "AsciiFile::get_log_messages()"]

# The conflict library: its check and fix entries, and the detail item of a conflict, which the factory makes.
CONFLICTS = ["CheckAppConflicts", "FixConflictDriverAppNeedsUpdate", "GetConflictFromIni", "MwConflictPatchUndo",
             *[f"DriverProblem::{member}" for member in [
                 "DriverProblem()", "DriverProblem(MW_List*)", "DriverProblem(MW_List*, char*, char*, char*, char*)",
                 "~DriverProblem()", *RECORD_MEMBERS]],
             *whole("DriverProblem")]

# Per library: all that it exports.
LIBRARIES = {
    "mwputl32.dll": PROBLEM_CLASS_BODIES + list(SERVICES.values()),
    "mwmprb32.dll": MWMPRB32_FUNCTIONS + PROBLEM_SET + DATA_LISTS + INLINE_MEMBERS,
    "mwobjarc.dll": ["MwLoadPersistentObject", "MwSavePersistentObject", *INLINE_MEMBERS, *copies(*FACTORY_CLASSES)],
    "mwlists.dll": LIST_FACTORIES + LIST_CLASSES + INLINE_MEMBERS,
    "mwgenc32.dll": GENERIC_EDITING_FUNCTIONS + GENERIC_EDITING_BODIES + GENERIC_EDITING,
    "mwconflc.dll": CONFLICTS,
}


def demangled(names):
    text = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True, check=True).stdout
    return dict(zip(names, text.splitlines()))


def main(folder):
    binaries = {path.name.lower(): path for path in Path(folder).iterdir() if path.is_file()}
    faults = []
    for library, wanted in LIBRARIES.items():
        exports = list(pe.Binary(binaries[library]).exports())
        names = demangled([export.name for export in exports if export.name])
        found = set(names.values())
        faults += [f"{library}: misses {name}" for name in sorted(set(wanted) - found)]
        faults += [f"{library}: has {name}, which no caller knows" for name in sorted(found - set(wanted))]
        if library == "mwputl32.dll":
            by_ordinal = {export.ordinal: export.name for export in exports}
            faults += [f"{library}: ordinal {ordinal} is not {name}" for ordinal, name in SERVICES.items()
                       if by_ordinal.get(ordinal) != name]
    print("\n".join(faults))
    if faults:
        sys.exit(f"{len(faults)} exports differ from what the problem libraries bind")
    print(f"{len(LIBRARIES)} libraries export what the problem libraries bind")


if __name__ == "__main__":
    main(sys.argv[1])
