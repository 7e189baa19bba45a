#include "agents/mwsmtdsk/smart_drivers.h"

#include "support/path.h"
#include "support/system.h"

namespace smart {
namespace {

constexpr DWORD kLockFlags = 0x3002;
constexpr DWORD kLockPermissions = 1;

// The system's device or, where that does not open, a driver of that name beside this library.
std::optional<mw::Driver> OpenDriver(const std::string& name) {
  auto device = mw::Driver::OpenDevice(name);
  return device ? std::move(device) : mw::Driver::Load(mw::JoinPath(mw::ModuleFolder(mw::ThisModule()), name + ".VXD"));
}

}  // namespace

std::optional<Drivers> Drivers::Open() {
  auto smart = OpenDriver("SMARTVSD");
  auto dos = smart ? OpenDriver("VWin32") : std::nullopt;
  if (!dos) return std::nullopt;
  return Drivers(std::move(*smart), std::move(*dos));
}

std::optional<BYTE> Drivers::DeviceMap() const {
  VersionReply reply{};
  if (!smart_.Control(kGetVersion, nullptr, 0, &reply, sizeof reply)) return std::nullopt;
  return reply.deviceMap;
}

bool Drivers::Enable(BYTE device) const {
  ReplyHeader reply{};
  return Send(kSendDriveCommand, device, kEnable, reply, sizeof reply);
}

std::optional<IdeRegisters> Drivers::ReturnStatus(BYTE device) const {
  StatusReply reply{};
  if (!Send(kSendDriveCommand, device, kReturnStatus, reply.header, sizeof reply)) return std::nullopt;
  return reply.registers;
}

std::optional<DataReply> Drivers::Read(BYTE device, Feature block) const {
  DataReply reply{};
  if (!Send(kReceiveDriveData, device, block, reply.header, sizeof reply)) return std::nullopt;
  return reply;
}

bool Drivers::Send(DWORD code, BYTE device, Feature feature, ReplyHeader& reply, DWORD replySize) const {
  constexpr BYTE kSignatureLow = 0x4F, kSignatureHigh = 0xC2, kDriveHead = 0xA0, kSmartCommand = 0xB0;
  Command command{.replyDataSize = code == kReceiveDriveData ? replySize - sizeof reply : 0,
                  .registers = {.features = feature,
                                .cylinderLow = kSignatureLow,
                                .cylinderHigh = kSignatureHigh,
                                .driveHead = static_cast<BYTE>(kDriveHead | (device & 1) << 4),
                                .command = kSmartCommand},
                  .device = device};
  return smart_.Control(code, &command, sizeof command, &reply, replySize) && !reply.driverError && !reply.ideStatus;
}

std::optional<BYTE> Drivers::UnitOf(char letter) const {
  DriveMap map;
  const DWORD driveNumber = letter - 'A' + 1;
  if (!CallDos({.ebx = driveNumber, .edx = reinterpret_cast<DWORD>(&map), .ecx = kGetDriveMap})) return std::nullopt;
  return map.unit;
}

bool Drivers::Lock(BYTE unit, BYTE level) const {
  return CallDos({.ebx = MAKEWORD(unit, level), .edx = kLockPermissions, .ecx = kLockVolume, .flags = kLockFlags});
}

void Drivers::Unlock(BYTE unit) const { CallDos({.ebx = unit, .ecx = kUnlockVolume, .flags = kLockFlags}); }

bool Drivers::CallDos(DosRegisters registers) const {
  constexpr DWORD kGenericBlockRequest = 0x440D;
  registers.eax = kGenericBlockRequest;
  return dos_.Control(kDosDeviceCall, &registers, sizeof registers, &registers, sizeof registers) &&
         !(registers.flags & kCarryFlag);
}

}  // namespace smart
