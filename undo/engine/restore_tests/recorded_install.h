// For tests: a made-up installation that changes the machine and writes its own undo archive, and that archive's
// analysis.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/registry.h"
#include "testkit/testkit.h"
#include "undo/engine/restore/irestlib.h"
#include "undo/engine/tests/dif_test_kit.h"

namespace undo::test {

// Files were last written in kYearBefore before the installation, and in kYearInstalled by it.
constexpr WORD kYearBefore = 1995;
constexpr WORD kYearInstalled = 1998;

// An odd second with a fraction, which the time in a ZIP directory cannot hold.
FILETIME TimeIn(WORD year);
void SetYear(const std::string& path, WORD year);

struct TypedData {
  DWORD type;
  std::string bytes;
};
TypedData Text(const std::string& text);

// One version of something; nothing where it does not exist.
template <typename T>
using Version = std::optional<T>;
inline constexpr auto kNone = std::nullopt;

// Keys are given without their root, which is HKEY_LOCAL_MACHINE.
std::string InMachine(const std::string& key);

class RecordedInstall {
 public:
  // These four record a change, and leave the machine as it is after it. The state is kAdded or kDeleted.
  void Folder(DWORD state, const std::string& path);
  void File(const std::string& path, const Version<std::string>& before, const Version<std::string>& after,
            DWORD attributesBefore = FILE_ATTRIBUTE_ARCHIVE);
  void Key(DWORD state, const std::string& key);
  void Value(const std::string& key, const std::string& name, const Version<TypedData>& before,
             const Version<TypedData>& after);

  // Writes `after` to the INI file, and records how it differs from `before`.
  void IniFile(const std::string& path, const std::string& before, const std::string& after);

  // The saved version of the Nth file that had one, counted from 1, until the archive is packed.
  std::string SavedVersion(DWORD number) const { return members_ / BackupMemberName(number); }

  // Returns the archive's path.
  std::string Pack(const std::string& description = "Sample 2.0");

 private:
  Dif changes_;
  mw::test::ScratchFolder members_;
  mw::test::ScratchFolder archives_;
  DWORD savedVersions_ = 0;
};

class Analysed {
 public:
  // `goesOn` answers the messages; without it every answer is yes.
  explicit Analysed(const std::string& archive, DWORD flags = 0, std::function<bool(DWORD code)> goesOn = {});
  Analysed(const Analysed&) = delete;
  Analysed& operator=(const Analysed&) = delete;
  ~Analysed() { IRESTLIB_CloseHandle(handle); }

  // By the name that the Details list shows; without the bytes of a value.
  DifRecord Record(const std::string& fullName) const;
  // "action risk explanation selected"
  std::string Verdict(const std::string& fullName) const;
  void Untick(const std::string& fullName) const;
  RestoreCounters Undo();

  RestoreRequest request{};
  RestoreContext* handle = nullptr;
  DWORD result = 0;
  std::vector<DWORD> messages;

 private:
  static DWORD WINAPI OnMessage(ProgressMessage* message);

  std::function<bool(DWORD code)> goesOn_;
};

}  // namespace undo::test
