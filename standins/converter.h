// The main function of a tool that is run as "NAME SOURCE TARGET" and makes one file from another.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "support/command_line.h"
#include "support/file.h"

// `convert` gives nothing for a source that it cannot use.
inline int RunConverter(const std::string& name, std::optional<std::string> (*convert)(std::string_view source)) {
  const auto fail = [&](const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), text.c_str());
    return 1;
  };
  const std::vector<std::string> paths = mw::OwnArguments();
  if (paths.size() != 2) return fail("usage: " + name + " SOURCE TARGET");
  const auto source = mw::ReadWholeFile(paths[0]);
  if (!source) return fail("cannot read " + paths[0]);
  const auto target = convert(*source);
  if (!target) return fail(paths[0] + " has a bad line");
  return mw::SaveFile(paths[1], *target) ? 0 : fail("cannot write " + paths[1]);
}
