// Any bytes are read within their length, and a folder that comes out of them lies on the drive that does.
#include <cstdlib>

#include "diagnostics/mwtrsh32/item_identifier.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  const auto file = mw::trash::ReadItemIdentifier({data, size});
  if (file && !file->formerFolder.starts_with(std::string{file->drive, ':'})) std::abort();
  return 0;
}
