#include "agents/reswatch/thresholds.h"

#include <algorithm>
#include <cstdlib>

#include "support/registry.h"

namespace reswatch {
namespace {

constexpr char kKey[] = R"(Software\Dynalith Inc\Mendwell\Resource Monitor)";
constexpr const char* kNames[kQuantities] = {"Memory", "GDI", "User", "System"};
constexpr ResourceThresholds kDefaults = {{{true, 2}, {true, 30}, {true, 30}, {true, 30}}};

std::string ValueName(int quantity, const char* aspect) { return std::string(kNames[quantity]) + " " + aspect; }

long long LargestAmount(int quantity) {
  MEMORYSTATUS memory{.dwLength = sizeof memory};
  GlobalMemoryStatus(&memory);
  return quantity == kMemory ? memory.dwTotalPhys >> 20 : 100;
}

}  // namespace

ResourceThresholds LoadResourceThresholds() {
  ResourceThresholds thresholds = kDefaults;
  const auto key = mw::RegKey::Open(HKEY_CURRENT_USER, kKey);
  for (int quantity = 0; key && quantity < kQuantities; ++quantity) {
    Threshold& threshold = thresholds[quantity];
    threshold.enabled = key->Dword(ValueName(quantity, "Enabled")).value_or(0) != 0;
    const int stored = key->Dword(ValueName(quantity, "Amount")).value_or(threshold.amount);
    threshold.amount = static_cast<int>(std::min(std::llabs(stored), LargestAmount(quantity)));
  }
  return thresholds;
}

bool SaveResourceThresholds(const ResourceThresholds& thresholds) {
  const auto key = mw::RegKey::Create(HKEY_CURRENT_USER, kKey);
  bool saved = key.has_value();
  for (int quantity = 0; saved && quantity < kQuantities; ++quantity) {
    saved = key->SetDword(ValueName(quantity, "Enabled"), thresholds[quantity].enabled) &&
            key->SetDword(ValueName(quantity, "Amount"), thresholds[quantity].amount);
  }
  return saved;
}

std::vector<Quantity> LowQuantities(const ResourceThresholds& thresholds, const Measurements& measured) {
  std::vector<Quantity> low;
  for (const Quantity quantity : {kMemory, kGdi, kUser, kSystem}) {
    const auto [enabled, amount] = thresholds[quantity];
    if (enabled && measured[quantity] && *measured[quantity] < amount) low.push_back(quantity);
  }
  return low;
}

}  // namespace reswatch
