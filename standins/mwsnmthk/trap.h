// The bytes of an SNMPv1 trap (RFC 1157).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace snmp {

// The enterprise-specific trap 1, with the text as its one variable. `address` is the sender's four bytes.
std::string ErrorTrap(std::string_view community, std::string_view address, uint32_t hundredths, std::string_view text);

}  // namespace snmp
