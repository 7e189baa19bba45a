// Plants all three problems, for the demo and for scripts, and prints each problem's id and the file that its fix
// changes.
#include <cstdio>
#include <exception>

#include "problems/planting/planted_problems.h"

int main() try {
  for (const auto plant : {planted::ConflictingDriver, planted::BrokenConfigSys, planted::MissingPrinterDriver}) {
    const planted::FileChange change = plant();
    std::printf("%d %s\n", change.problemId, change.path.c_str());
  }
  return 0;
} catch (const std::exception& failure) {
  std::fprintf(stderr, "plant_problems: %s\n", failure.what());
  return 1;
}
