// The decision tables of the analysis.
#include "undo/engine/analysis/verdicts.h"

#include <cstdint>
#include <span>

#include "interfaces/dlundeng.h"
#include "undo/engine/restore/irestlib.h"

namespace undo {
namespace {

/// Whether the undo of a record is proposed.
enum Proposal : uint8_t {
  kNo,
  kYes,
  // What has appeared or changed since the installation may be the user's own work, of which no copy is kept. Only a
  // caller that asks before it undoes anything risky has it proposed.
  kIfAsked,
};

/// Of the rules for a record's state, the first whose facts all hold decides.
struct Rule {
  DWORD state;
  DWORD facts;
  DWORD action;
  DWORD risk;
  Proposal proposal;
  DWORD explanation;
};

constexpr DWORD kAdded = MAKEDIF_STATE_ADDED;
constexpr DWORD kDeleted = MAKEDIF_STATE_DELETED;
constexpr DWORD kModified = MAKEDIF_STATE_MODIFIED;
constexpr DWORD kFound = MAKEDIF_STATE_FOUND;
constexpr DWORD kOtherwise = 0;
constexpr DWORD kLeave = IRESTLIB_ACTION_NONE;
constexpr DWORD kRestore = IRESTLIB_ACTION_RESTORE;
constexpr DWORD kDelete = IRESTLIB_ACTION_DELETE;
constexpr DWORD kReplace = IRESTLIB_ACTION_REPLACE;
constexpr DWORD kLow = IRESTLIB_RISK_LOW;
constexpr DWORD kMedium = IRESTLIB_RISK_MEDIUM;
constexpr DWORD kHigh = IRESTLIB_RISK_HIGH;

// clang-format off
constexpr Rule kFolderRules[] = {
    {kAdded,   kExists,    kDelete,  kLow,    kYes,      IDS_FOLDER_ADDED},
    {kAdded,   kOtherwise, kLeave,   kLow,    kNo,       IDS_FOLDER_ADDED_GONE},
    {kDeleted, kExists,    kLeave,   kLow,    kNo,       IDS_FOLDER_DELETED_BACK},
    {kDeleted, kOtherwise, kRestore, kLow,    kYes,      IDS_FOLDER_DELETED},
    {kFound,   kOtherwise, kDelete,  kMedium, kIfAsked,  IDS_FOLDER_FOUND},
};

constexpr Rule kFileRules[] = {
    {kAdded,    kExists | kLinked,                       kDelete,  kHigh,   kNo,       IDS_FILE_ADDED_SHARED},
    {kAdded,    kExists | kNewerThanNew,                 kDelete,  kMedium, kIfAsked,  IDS_FILE_ADDED_NEWER},
    {kAdded,    kExists | kOlderThanNew,                 kDelete,  kMedium, kIfAsked,  IDS_FILE_ADDED_NEWER},
    {kAdded,    kExists | kNotNewSize,                   kDelete,  kMedium, kIfAsked,  IDS_FILE_ADDED_NEWER},
    {kAdded,    kExists,                                 kDelete,  kLow,    kYes,      IDS_FILE_ADDED},
    {kAdded,    kOtherwise,                              kLeave,   kLow,    kNo,       IDS_FILE_ADDED_GONE},
    {kDeleted,  kExists | kLinked | kNewerThanOld,       kReplace, kHigh,   kNo,       IDS_FILE_DELETED_SHARED_NEWER},
    {kDeleted,  kExists | kLinked | kOlderThanOld,       kReplace, kMedium, kIfAsked,  IDS_FILE_DELETED_SHARED_OLDER},
    {kDeleted,  kExists | kLinked,                       kReplace, kLow,    kYes,      IDS_FILE_DELETED_SHARED_BACK},
    {kDeleted,  kExists | kNewerThanOld,                 kReplace, kHigh,   kNo,       IDS_FILE_DELETED_NEWER},
    {kDeleted,  kExists | kOlderThanOld,                 kReplace, kMedium, kIfAsked,  IDS_FILE_DELETED_OLDER},
    {kDeleted,  kExists,                                 kReplace, kLow,    kYes,      IDS_FILE_DELETED_BACK},
    {kDeleted,  kOtherwise,                              kRestore, kLow,    kYes,      IDS_FILE_DELETED},
    // As it was before the installation, as when a move waits for the next start: putting it back loses nothing.
    {kModified, kExists | kEqualsOld,                    kReplace, kLow,    kYes,      IDS_FILE_MODIFIED_BACK},
    {kModified, kExists | kLinked | kNewerThanNew,       kReplace, kHigh,   kNo,       IDS_FILE_MODIFIED_SHARED_NEWER},
    {kModified, kExists | kLinked | kOlderThanNew,       kReplace, kMedium, kIfAsked,  IDS_FILE_MODIFIED_OTHER},
    {kModified, kExists | kLinked | kNotNewSize,         kReplace, kMedium, kIfAsked,  IDS_FILE_MODIFIED_NEWER},
    {kModified, kExists | kLinked,                       kReplace, kMedium, kYes,      IDS_FILE_MODIFIED_SHARED},
    {kModified, kExists | kNewerThanNew,                 kReplace, kMedium, kIfAsked,  IDS_FILE_MODIFIED_NEWER},
    {kModified, kExists | kOlderThanNew | kOlderThanOld, kReplace, kMedium, kIfAsked,  IDS_FILE_MODIFIED_OTHER},
    {kModified, kExists | kOlderThanNew | kNewerThanOld, kReplace, kMedium, kIfAsked,  IDS_FILE_MODIFIED_OTHER},
    {kModified, kExists | kOlderThanNew,                 kReplace, kLow,    kYes,      IDS_FILE_MODIFIED_BACK},
    {kModified, kExists | kNotNewSize,                   kReplace, kMedium, kIfAsked,  IDS_FILE_MODIFIED_NEWER},
    {kModified, kExists,                                 kReplace, kLow,    kYes,      IDS_FILE_MODIFIED},
    {kModified, kOtherwise,                              kRestore, kLow,    kYes,      IDS_FILE_MODIFIED_GONE},
    {kFound,    kLinked,                                 kDelete,  kHigh,   kIfAsked,  IDS_FILE_FOUND},
    {kFound,    kOtherwise,                              kDelete,  kMedium, kIfAsked,  IDS_FILE_FOUND},
};

// A snapshot's record of a file or folder says nothing about what to undo.
constexpr Rule kSnapshotRules[] = {
    {MAKEDIF_STATE_PRESENT, kOtherwise, kLeave, kHigh, kNo, 0},
};

// For INI sections too.
constexpr Rule kKeyRules[] = {
    {kAdded,   kExists | kHoldsFound, kDelete,  kMedium, kIfAsked,  IDS_KEY_HOLDS_RISK},
    {kAdded,   kExists,               kDelete,  kLow,    kYes,      IDS_KEY_ADDED},
    {kAdded,   kOtherwise,            kLeave,   kLow,    kNo,       IDS_KEY_ADDED_GONE},
    {kDeleted, kExists,               kLeave,   kLow,    kNo,       IDS_KEY_DELETED_BACK},
    {kDeleted, kOtherwise,            kRestore, kLow,    kYes,      IDS_KEY_DELETED},
    {kFound,   kOtherwise,            kDelete,  kMedium, kIfAsked,  IDS_KEY_FOUND},
};

constexpr Rule kValueRules[] = {
    {kAdded,    kExists | kNotNewType | kNamed, kDelete,  kHigh,   kNo,       IDS_VALUE_ADDED_OTHER_TYPE},
    {kAdded,    kExists | kEqualsNew,           kDelete,  kLow,    kYes,      IDS_VALUE_ADDED},
    {kAdded,    kExists,                        kDelete,  kMedium, kIfAsked,  IDS_VALUE_ADDED_CHANGED},
    {kAdded,    kOtherwise,                     kLeave,   kLow,    kNo,       IDS_VALUE_ADDED_GONE},
    {kDeleted,  kExists | kNotOldType,          kReplace, kHigh,   kNo,       IDS_VALUE_DELETED_REUSED},
    {kDeleted,  kExists | kEqualsOld,           kLeave,   kLow,    kNo,       IDS_VALUE_DELETED_BACK},
    {kDeleted,  kExists,                        kReplace, kMedium, kIfAsked,  IDS_VALUE_DELETED_CHANGED},
    {kDeleted,  kOtherwise,                     kRestore, kLow,    kYes,      IDS_VALUE_DELETED},
    {kModified, kExists | kNotOldType | kNamed, kReplace, kHigh,   kNo,       IDS_VALUE_MODIFIED_OTHER_TYPE},
    {kModified, kExists | kEqualsOld,           kLeave,   kLow,    kNo,       IDS_VALUE_MODIFIED_BACK},
    {kModified, kExists | kEqualsNew,           kReplace, kLow,    kYes,      IDS_VALUE_MODIFIED},
    {kModified, kExists,                        kReplace, kMedium, kIfAsked,  IDS_VALUE_MODIFIED_CHANGED},
    {kModified, kOtherwise,                     kRestore, kLow,    kYes,      IDS_VALUE_MODIFIED_GONE},
    {kFound,    kOtherwise,                     kDelete,  kMedium, kIfAsked,  IDS_VALUE_FOUND},
};

constexpr Rule kEntryRules[] = {
    {kAdded,    kExists | kEqualsNew, kDelete,  kLow,    kYes,      IDS_VALUE_ADDED},
    {kAdded,    kExists,              kDelete,  kMedium, kIfAsked,  IDS_VALUE_ADDED_CHANGED},
    {kAdded,    kOtherwise,           kLeave,   kLow,    kNo,       IDS_VALUE_ADDED_GONE},
    {kDeleted,  kExists | kEqualsOld, kLeave,   kLow,    kNo,       IDS_VALUE_DELETED_BACK},
    {kDeleted,  kExists,              kReplace, kHigh,   kNo,       IDS_VALUE_DELETED_REUSED},
    {kDeleted,  kOtherwise,           kRestore, kLow,    kYes,      IDS_VALUE_DELETED},
    {kModified, kExists | kEqualsNew, kReplace, kLow,    kYes,      IDS_VALUE_MODIFIED},
    {kModified, kExists,              kReplace, kMedium, kIfAsked,  IDS_VALUE_MODIFIED_CHANGED},
    {kModified, kOtherwise,           kRestore, kLow,    kYes,      IDS_VALUE_MODIFIED_GONE},
};
// clang-format on

std::span<const Rule> RulesFor(const DifRecord& record) {
  if ((record.kind & (MAKEDIF_TYPE_DIR | MAKEDIF_TYPE_FILE)) != 0 && (record.state & MAKEDIF_STATE_PRESENT) != 0) {
    return kSnapshotRules;
  }
  switch (record.kind) {
    case MAKEDIF_TYPE_DIR:
      return kFolderRules;
    case MAKEDIF_TYPE_FILE:
      return kFileRules;
    case MAKEDIF_TYPE_REGKEY:
    case MAKEDIF_TYPE_INISECTION:
      return kKeyRules;
    case MAKEDIF_TYPE_REGVALUE:
      return kValueRules;
    case MAKEDIF_TYPE_INIENTRY:
      return kEntryRules;
    default:
      return {};
  }
}

}  // namespace

void Decide(DifRecord& record, DWORD facts, bool proposesChangesSince) {
  for (const Rule& rule : RulesFor(record)) {
    if ((record.state & rule.state) != 0 && (facts & rule.facts) == rule.facts) {
      record.analysis.action = rule.action;
      record.analysis.risk = rule.risk;
      record.analysis.selected = rule.proposal == kYes || (rule.proposal == kIfAsked && proposesChangesSince);
      record.analysis.explanation = rule.explanation;
      return;
    }
  }
}

}  // namespace undo
