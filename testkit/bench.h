// Measuring. A benchmark is a test program whose cases report rows for the table of ./mendwell bench.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace mw::test {

// What figure / yardstick should be.
struct Target {
  const char* relation;
  double ratio;
};

constexpr Target AtMost(double ratio) { return {"<=", ratio}; }
constexpr Target AtLeast(double ratio) { return {">=", ratio}; }
inline constexpr Target kNoTarget{"-", 0};

void Report(const std::string& title, double figure, double yardstick, const char* unit, Target target);

// The time of the quickest of several runs.
double Milliseconds(const std::function<void()>& work, int runs = 3);

// What is allocated now, in all heaps of this process.
size_t HeapBytesInUse();

}  // namespace mw::test
