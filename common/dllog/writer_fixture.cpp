// Loads the log library, which empties DLLOG.LOG in the current folder, and writes as many lines as it is told.
#include <cstdlib>
#include <string>

#include "common/dllog/dllog.h"

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 0;
  for (int number = 0; number < count; ++number) {
    if (!StringToFile(nullptr, "writer", std::to_string(number).c_str(), 0)) return 1;
  }
  return 0;
}
