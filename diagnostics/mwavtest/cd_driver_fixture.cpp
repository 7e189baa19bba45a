// An MCI driver for an audio CD that is not there. It notes what it is asked to do in C:\Work\cd.ini.
#include <windows.h>

#include <mmddk.h>

#include "support/text.h"

namespace {

DWORD mode = MCI_MODE_STOP;
DWORD timeFormat = MCI_FORMAT_MSF;

void Note(const char* key, const std::string& value) {
  WritePrivateProfileStringA("cd", key, value.c_str(), "C:\\Work\\cd.ini");
}

LRESULT Status(MCI_STATUS_PARMS& status) {
  constexpr LRESULT kFourNumbers = MCI_COLONIZED4_RETURN;
  status.dwReturn = status.dwItem == MCI_STATUS_MODE ? mode : 0;
  if (status.dwItem != MCI_STATUS_POSITION) return 0;
  status.dwReturn = MCI_MAKE_TMSF(3, 1, 7, 0);
  return kFourNumbers;
}

}  // namespace

extern "C" LRESULT CALLBACK DriverProc(DWORD, HDRVR, UINT message, LPARAM, LPARAM parameters) {
  switch (message) {
    case DRV_OPEN:
      if (auto* open = reinterpret_cast<MCI_OPEN_DRIVER_PARMS*>(parameters)) {
        open->wType = MCI_DEVTYPE_CD_AUDIO;
        open->wCustomCommandTable = MCI_NO_COMMAND_TABLE;
      }
      return 1;
    case MCI_SET:
      timeFormat = reinterpret_cast<MCI_SET_PARMS*>(parameters)->dwTimeFormat;
      return 0;
    case MCI_PLAY: {
      const auto* play = reinterpret_cast<MCI_PLAY_PARMS*>(parameters);
      Note("play",
           timeFormat == MCI_FORMAT_TMSF ? mw::Format("%06lx-%06lx", play->dwFrom, play->dwTo) : "wrong format");
      mode = MCI_MODE_PLAY;
      return 0;
    }
    case MCI_STOP:
      Note("play", "stopped");
      mode = MCI_MODE_STOP;
      return 0;
    case MCI_STATUS:
      return Status(*reinterpret_cast<MCI_STATUS_PARMS*>(parameters));
    default:
      return message < DRV_MCI_FIRST;  // success for both kinds of message
  }
}
