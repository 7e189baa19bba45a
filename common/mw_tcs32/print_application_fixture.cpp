// Prints what mw_tcs32 has found out at the start of a process.
#include "common/mw_tcs32/mw_tcs32.h"

int main() {
  std::printf("%s|%s|%s|%s|%s", mw_tcsDb0FileName(), mw_tcsProductName(), mw_tcsAppName(), mw_tcsMessageTitle(),
              mw_tcsStopTitle());
}
