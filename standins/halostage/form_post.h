// Posts a form through WinINet.
#pragma once

#include <optional>
#include <string>

namespace mw::halostage {

// Returns why the form was not delivered; nothing once the server has accepted it. A form with a password goes only
// over https or to this computer, and no form follows a redirection. Waits for the server, for a bounded time.
std::optional<std::string> PostForm(const std::string& address, const std::string& body);

}  // namespace mw::halostage
