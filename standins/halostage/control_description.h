// One control of a page, as its PARAM tag describes it. docs/pages.md lists the items.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mw::halostage {

enum class ControlKind { Button, Link, Task, Tab, CheckBox, Text, Heading, Title, Icon, Window };

// The edges of the page's OBJECT from which a control keeps its distance when the window changes size.
struct Anchors {
  bool left = true;
  bool top = true;
  bool right = false;
  bool bottom = false;
};

struct ControlDescription {
  std::string name;
  ControlKind kind = ControlKind::Button;
  std::string text;
  std::string note;
  std::string image;
  // A press first sends commandId to the page's DLL, then has the host carry out command.
  int commandId = 0;
  std::string command;
  int x = 0;
  int y = 0;
  int width = 100;
  int height = 28;
  Anchors anchors;
  bool hidden = false;
  bool disabled = false;
  bool isDefault = false;
  bool isCancel = false;
  bool noPrefix = false;
};

// Reads a list of "key:value;" items. Nothing without a name or a position: that is no control.
std::optional<ControlDescription> ParseControl(std::string_view name, std::string_view items);

}  // namespace mw::halostage
