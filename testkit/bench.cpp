#include "testkit/bench.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace mw::test {

void Report(const std::string& title, double figure, double yardstick, const char* unit, Target target) {
  std::printf("BENCH\t%s\t%f\t%f\t%s\t%s\t%f\n", title.c_str(), figure, yardstick, unit, target.relation, target.ratio);
  std::fflush(stdout);
}

double Milliseconds(const std::function<void()>& work, int runs) {
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  LONGLONG quickest = std::numeric_limits<LONGLONG>::max();
  for (int run = 0; run < runs; ++run) {
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    quickest = std::min(quickest, end.QuadPart - start.QuadPart);
  }
  return 1000.0 * static_cast<double>(quickest) / static_cast<double>(frequency.QuadPart);
}

size_t HeapBytesInUse() {
  constexpr DWORD kMostHeaps = 64;
  HANDLE heaps[kMostHeaps];
  size_t bytes = 0;
  for (DWORD i = 0, count = std::min(GetProcessHeaps(kMostHeaps, heaps), kMostHeaps); i < count; ++i) {
    HeapLock(heaps[i]);
    for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heaps[i], &entry);) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
    }
    HeapUnlock(heaps[i]);
  }
  return bytes;
}

}  // namespace mw::test
