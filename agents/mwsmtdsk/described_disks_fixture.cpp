// SMARTVSD and VWIN32 for the disks that described_disks.h describes.
#include <cstdlib>

#include "agents/mwsmtdsk/smart_calls.h"
#include "support/system.h"

using namespace smart;

namespace {

constexpr int kDevices = 4;
constexpr int kThreshold = 30;

std::string Fact(int device, const char* key) {
  return mw::ReadIniString("C:\\Work\\disks.ini", std::to_string(device), key);
}

bool IsDisk(int device) { return !Fact(device, "Kind").empty() && Fact(device, "Kind") != "atapi"; }

bool AnswerDos(const DosRegisters& registers) {
  for (int device = 0, unit = 0x80; device < kDevices; unit += IsDisk(device++)) {
    if (!IsDisk(device)) continue;
    if (registers.ecx != kGetDriveMap && LOBYTE(registers.ebx) == unit) return Fact(device, "Locked").empty();
    if (registers.ecx != kGetDriveMap || Fact(device, "Letters").find('A' + registers.ebx - 1) == std::string::npos)
      continue;
    reinterpret_cast<DriveMap*>(registers.edx)->unit = unit;
    return true;
  }
  return false;
}

// As a real driver, it gives no more than the caller has room for.
bool AnswerCommand(const Command& command, void* output, DWORD room) {
  const std::string kind = Fact(command.device, "Kind");
  const auto value = static_cast<BYTE>(std::atoi(Fact(command.device, "Value").c_str()));
  if (command.registers.features == kEnable) return kind != "deaf";
  if (command.registers.features != kReturnStatus) {
    static_cast<DataReply*>(output)->attributes[29] = {.id = 5, .threshold = kThreshold, .value = value};
  } else if (value <= kThreshold && room >= sizeof(StatusReply)) {
    static_cast<StatusReply*>(output)->registers = {.cylinderLow = kExceededLow, .cylinderHigh = kExceededHigh};
  }
  return kind == (command.registers.features == kReturnStatus ? "status" : "thresholds");
}

}  // namespace

extern "C" BOOL WINAPI Control(HANDLE, DWORD code, void* input, DWORD, void* output, DWORD room, DWORD*, OVERLAPPED*) {
  if (code == kDosDeviceCall) {
    static_cast<DosRegisters*>(output)->flags = AnswerDos(*static_cast<DosRegisters*>(input)) ? 0 : kCarryFlag;
  } else if (code == kGetVersion) {
    for (int device = 0; device < kDevices; ++device) {
      if (!Fact(device, "Kind").empty())
        static_cast<VersionReply*>(output)->deviceMap |= (IsDisk(device) ? 0x01 : 0x11) << device;
    }
  } else {
    static_cast<ReplyHeader*>(output)->ideStatus = !AnswerCommand(*static_cast<Command*>(input), output, room);
  }
  return TRUE;
}
