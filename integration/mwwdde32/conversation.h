// A DDE conversation with Program Manager.
#pragma once

#include <windows.h>

#include <functional>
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

// Opens a conversation and runs `talk` with it, on a thread of its own, and waits for it for a few seconds at most;
// nothing when it has not ended by then, and then `talk` is not run at all should the server answer later. A server
// whose window has hung, as the shell's does once it has faulted, holds every client that looks for a server, for that
// asks every window in turn and waits for each answer. While one conversation still waits so, every later call fails at
// once.
std::optional<std::string> WithinSeconds(std::function<std::optional<std::string>(const Conversation&)> talk);

}  // namespace mw::progman
