#include "standins/mwsnmthk/trap.h"

namespace snmp {
namespace {

enum Tag : uint8_t {
  kInteger = 0x02,
  kOctets = 0x04,
  kObjectId = 0x06,
  kSequence = 0x30,
  kIpAddress = 0x40,
  kTimeTicks = 0x43,
  kTrap = 0xA4,
};

constexpr uint32_t kVersion1 = 0;
constexpr uint32_t kEnterpriseSpecific = 6;
constexpr uint32_t kErrorTrap = 1;

// 1.3.6.1.4.1.32473.1: below the enterprise number that RFC 5612 keeps for those who have none.
constexpr char kEnterprise[] = "\x2B\x06\x01\x04\x01\x81\xFD\x59\x01";
constexpr char kTextVariable[] = "\x01";

constexpr uint8_t kHighBit = 0x80;

std::string BigEndian(uint32_t number) {
  std::string bytes;
  do {
    bytes.insert(bytes.begin(), static_cast<char>(number));
  } while (number >>= 8);
  return bytes;
}

std::string Element(Tag tag, std::string_view content) {
  std::string length = BigEndian(content.size());
  if (content.size() >= kHighBit) length.insert(length.begin(), static_cast<char>(kHighBit | length.size()));
  return static_cast<char>(tag) + length.append(content);
}

std::string Number(Tag tag, uint32_t number) {
  const std::string bytes = BigEndian(number);
  return Element(tag, bytes.front() & kHighBit ? '\0' + bytes : bytes);  // or it would read as negative
}

}  // namespace

std::string ErrorTrap(std::string_view community, std::string_view address, uint32_t hundredths,
                      std::string_view text) {
  const std::string variable = Element(kObjectId, std::string(kEnterprise) + kTextVariable) + Element(kOctets, text);
  const std::string trap = Element(kObjectId, kEnterprise) + Element(kIpAddress, address) +
                           Number(kInteger, kEnterpriseSpecific) + Number(kInteger, kErrorTrap) +
                           Number(kTimeTicks, hundredths) + Element(kSequence, Element(kSequence, variable));
  return Element(kSequence, Number(kInteger, kVersion1) + Element(kOctets, community) + Element(kTrap, trap));
}

}  // namespace snmp
