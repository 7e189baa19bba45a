// Which topic of which help file a command line asks for, and where that file is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace topicview {

struct HelpRequest {
  std::string file;
  std::string topic;
};

// "KP_ABC 120 X" is topic 120 of KP_ABCX.HLP, and "APPS_HELP IDH_00042 ADV" is topic 42 of ADVAPPS_HELP.HLP.
// Nothing for a line of neither form.
std::optional<HelpRequest> ParseRequest(std::string_view line);

// Looks below the program's folder, below the install folder and on every CD. A file that is nowhere is taken to lie
// beside the program.
std::string LocateHelpFile(const std::string& programFolder, const std::string& file);

}  // namespace topicview
