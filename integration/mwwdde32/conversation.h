// A DDE conversation with Program Manager.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace mw::progman {

class Conversation {
 public:
  // When nobody answers, both members fail.
  Conversation();
  Conversation(const Conversation&) = delete;
  Conversation& operator=(const Conversation&) = delete;
  ~Conversation();

  bool Execute(std::string command) const;
  std::optional<std::string> Request(const char* item) const;

 private:
  DWORD instance_ = 0;
  HCONV conversation_ = nullptr;
};

}  // namespace mw::progman
