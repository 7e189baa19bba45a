// What the products have registered with the background agent.
#pragma once

#include <string>
#include <vector>

namespace sentrix {

// A command whose program lies in its product's folder.
struct Command {
  std::string folder;
  std::string line;

  // False also when there is no such command.
  bool Start() const;
};

struct MenuItem {
  std::string text;
  Command command;
};

struct Event {
  std::string key;
  std::string name;
  Command start, close, properties, execute;

  bool RunsAsYouWork() const;

  // Runs an event whose interval has passed since it last ran, or since it was registered.
  void ExecuteIfDue() const;
};

struct Registrations {
  static Registrations Read();

  std::vector<MenuItem> menu;
  std::vector<Event> events;
};

}  // namespace sentrix
