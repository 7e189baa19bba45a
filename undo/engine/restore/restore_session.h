// The one archive that a process has open for undoing, and the messages to its caller.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "undo/engine/restore/irestlib.h"
#include "undo/engine/restore/work_folder.h"
#include "undo/engine/store/dif_file.h"

namespace undo {

class RestoreSession {
 public:
  static RestoreSession& Instance();
  /// Null when `handle` is not the context.
  static RestoreSession* Of(const RestoreContext* handle);

  /// Takes over the request's settings and reads the archive's difference file.
  bool Open(const RestoreRequest& request);
  void Close();
  bool IsOpen() const { return context.file != nullptr; }

  /// The difference file of an open session. Changes to it go through Edit, which keeps `context.file` up to date.
  DifFile& File() const;
  bool Edit(const std::function<void(DifFile&)>& change);

  /// Sends nothing once the run is cancelled. Returns whether the run goes on.
  bool Send(DWORD code, DWORD p1 = 0, const char* p3 = nullptr);
  /// The last message of a restore, which a cancelled run gets too.
  void SendOutcome();
  bool Continues() const { return context.continuing; }

  RestoreContext context{};
  DWORD analysedCount = 0;

 private:
  DWORD Call(DWORD code, DWORD p1, const char* p3);

  std::optional<WorkFolder> workFolder_;
};

/// Never above 100.
DWORD Percent(DWORD done, DWORD total);

}  // namespace undo
