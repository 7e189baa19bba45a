// A web server on the loopback address that keeps the forms posted to it.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "testkit/testkit.h"

namespace mw::test {

struct PostedForm {
  std::string body;
  // As a form decoder that is not ours reads the body.
  std::map<std::string, std::string> fields;
};

class FormServer {
 public:
  FormServer();

  // An address at which the server answers with that status. A redirection leads to Address(200).
  std::string Address(int status = 200, const std::string& host = "127.0.0.1") const;

  // The form that came since the last call, if one did.
  std::optional<PostedForm> Take() const;

 private:
  ScratchFolder folder_;
  std::string port_;
};

// Where the host posts the forms of that setting; nowhere when the address is empty.
void SetFormAddress(const char* setting, const std::string& address);

}  // namespace mw::test
