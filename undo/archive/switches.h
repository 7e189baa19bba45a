// The switch strings of Et4Zip and Et4UnZip: "-" or "/", then letters in either case, with blanks between switches.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace archive {

// The methods of "-E". Only the first five can be written.
enum class ZipMethod : uint16_t {
  Stored,            // ET
  DeflateSuperFast,  // ED0
  DeflateFast,       // ED1
  DeflateNormal,     // ED2, ED
  DeflateMaximum,    // ED3
  Method10,          // EC
  Imploded,          // EI
  Method11,          // EH
  Method12,          // EM
  Shrunk,            // ES
};

struct ZipOptions {
  enum class Action {
    Add,
    Delete,   // D: delete the matching entries
    Freshen,  // F: only replace entries whose file is newer
    Update,   // U: the same, and add new files
  };

  Action action = Action::Add;
  ZipMethod method = ZipMethod::DeflateNormal;
  std::string password;                   // S"text", with any character as the delimiter
  std::optional<std::string> labelDrive;  // $ or $C: store the label of the current or the given drive

  // Which files are taken.
  bool singleFile = false;             // .#: the include argument is one file, taken literally
  bool recurse = false;                // R
  bool hiddenFiles = false;            // WH
  bool systemFiles = false;            // WS
  bool onlyChanged = false;            // I, I-: only files with the archive attribute
  std::optional<uint16_t> fromDate;    // TA and a date in the country's order; today without one
  std::optional<uint16_t> beforeDate;  // TB
  bool askBeforeReplacing = false;     // .Q

  // How they are stored.
  bool keepDrive = false;          // .D
  bool fullFolders = false;        // N: with the pattern's folder; folders become entries
  bool subfolders = false;         // P with R: with the path below the pattern's folder; folders become entries
  bool longNames = false;          // .L: the short name, and the long one in a long-name block
  bool storeLongNames = false;     // .LR: the long name itself
  bool versionBlocks = false;      // .V
  uint32_t droppedAttributes = 0;  // J and any of H, S, R, N

  // What happens afterwards.
  bool move = false;                   // M
  bool moveReadOnly = false;           // .R with M
  bool clearArchiveAttribute = false;  // A+, I
  bool keepArchiveDate = false;        // K
  bool dateFromNewestEntry = false;    // O
};

struct UnzipOptions {
  enum class Overwrite {
    Ask,
    Always,  // O: whatever date and version say; the question is still asked
    Never,   // O-
  };
  enum class Dates {
    Ignore,
    Freshen,  // F: only existing files, when the entry is newer
    Newer,    // N: the same, and new files
  };
  enum class ReadOnly {
    Fail,     // R
    Keep,     // R-
    Replace,  // R+
  };

  Overwrite overwrite = Overwrite::Ask;
  Dates dates = Dates::Ignore;
  ReadOnly readOnly = ReadOnly::Fail;
  bool replaceLowerVersion = false;  // .V, .VE
  bool replaceEqualVersion = false;  // .VE

  bool testOnly = false;           // T
  bool folders = false;            // D: recreate the stored folders
  bool useDrive = false;           // .D
  bool longNames = false;          // .L
  bool restoreLabel = false;       // $
  bool skipQuietly = false;        // .O
  uint32_t droppedAttributes = 0;  // J and any of H, S, R, N
  std::string password;            // S"text"
};

// What reading a date switch needs to know of the system.
struct DateSettings {
  int order = 0;  // 0 month-day-year, 1 day-month-year, 2 year-month-day
  uint16_t today = 0;
};

// Both throw the first error: kTextTooLong, kBadSwitch, kSwitchConflict or kBadDate.
ZipOptions ParseZipSwitches(std::string_view text, const DateSettings& dates);
UnzipOptions ParseUnzipSwitches(std::string_view text);

}  // namespace archive
