// The settings of the resource monitor, and which measurements fall short of them.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace reswatch {

inline constexpr char kWindowClass[] = "MW_Resource_Monitor_6";
inline constexpr int kPropertiesPage = 5;

// Memory is counted in megabytes, the others in percent.
enum Quantity { kMemory, kGdi, kUser, kSystem, kQuantities };

struct Threshold {
  bool enabled;
  int amount;
};

using ResourceThresholds = std::array<Threshold, kQuantities>;
using Measurements = std::array<std::optional<int>, kQuantities>;

ResourceThresholds LoadResourceThresholds();
bool SaveResourceThresholds(const ResourceThresholds& thresholds);

std::vector<Quantity> LowQuantities(const ResourceThresholds& thresholds, const Measurements& measured);

}  // namespace reswatch
