// The two drivers, and the calls that go to them.
#pragma once

#include <optional>

#include "agents/mwsmtdsk/smart_calls.h"
#include "support/driver.h"

namespace smart {

class Drivers {
 public:
  static std::optional<Drivers> Open();

  std::optional<BYTE> DeviceMap() const;
  bool Enable(BYTE device) const;
  std::optional<IdeRegisters> ReturnStatus(BYTE device) const;
  std::optional<DataReply> Read(BYTE device, Feature block) const;

  std::optional<BYTE> UnitOf(char letter) const;
  bool Lock(BYTE unit, BYTE level) const;
  void Unlock(BYTE unit) const;

 private:
  Drivers(mw::Driver smart, mw::Driver dos) : smart_(std::move(smart)), dos_(std::move(dos)) {}

  bool Send(DWORD code, BYTE device, Feature feature, ReplyHeader& reply, DWORD replySize) const;
  bool CallDos(DosRegisters registers) const;

  mw::Driver smart_;
  mw::Driver dos_;
};

}  // namespace smart
