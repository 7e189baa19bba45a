// Keeps the files named on its command line in use until Windows ends. It prints a line once it has them all.
#include <cstdio>
#include <vector>

#include "support/command_line.h"
#include "support/file.h"

int main() {
  std::vector<mw::File> held;
  for (const std::string& path : mw::OwnArguments()) {
    if (!held.emplace_back(mw::File::Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING))) return 1;
  }
  std::puts("holding");
  std::fflush(stdout);
  Sleep(INFINITE);
}
