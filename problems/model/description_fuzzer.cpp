// Parses any bytes as a description resource. The manager relies on every solution standing under a cause.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "problems/model/description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto description = ParseProblemDescription({reinterpret_cast<const char*>(data), size});
  if (!description) return 0;
  FillPlaceholders(description->title, {"one", "%1"});
  for (const SolutionDescription& solution : description->solutions) {
    const auto isItsCause = [&](const CauseDescription& cause) { return cause.number == solution.causeNumber; };
    if (std::none_of(description->causes.begin(), description->causes.end(), isItsCause)) std::abort();
  }
  return 0;
}
