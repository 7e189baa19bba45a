// Reads the item list of a control's PARAM tag.
#include "standins/halostage/control_description.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "support/text.h"

namespace mw::halostage {
namespace {

// Positions, sizes and command ids all travel as 16-bit words.
constexpr long kLargestNumber = 0x7FFF;

struct KindName {
  std::string_view name;
  ControlKind kind;
};
constexpr KindName kKindNames[] = {{"task", ControlKind::Task},    {"tab", ControlKind::Tab},
                                   {"text", ControlKind::Text},    {"heading", ControlKind::Heading},
                                   {"title", ControlKind::Title},  {"icon", ControlKind::Icon},
                                   {"window", ControlKind::Window}};

class Items {
 public:
  explicit Items(std::string_view list) {
    for (const std::string_view item : Split(list, ';')) {
      const size_t colon = item.find(':');
      if (colon != item.npos) values_.emplace(ToLower(Trim(item.substr(0, colon))), Trim(item.substr(colon + 1)));
    }
  }

  bool Has(const char* key) const { return values_.contains(key); }
  std::string Text(const char* key) const { return Has(key) ? values_.at(key) : ""; }
  bool Flag(const char* key) const { return Text(key) == "1"; }
  int Number(const char* key, int otherwise) const {
    return Has(key) ? std::clamp(std::atol(Text(key).c_str()), 0L, kLargestNumber) : otherwise;
  }

 private:
  std::map<std::string, std::string> values_;
};

ControlKind KindOf(const Items& items) {
  const auto* named = std::ranges::find(kKindNames, ToLower(items.Text("type")), &KindName::name);
  if (named != std::end(kKindNames)) return named->kind;
  if (items.Flag("autocheckbox")) return ControlKind::CheckBox;
  return items.Flag("underline") ? ControlKind::Link : ControlKind::Button;
}

Anchors ParseAnchors(std::string_view edges) {
  const auto names = [&](char edge) { return edges.find(edge) != edges.npos; };
  return {
      .left = names('l') || !names('r'), .top = names('t') || !names('b'), .right = names('r'), .bottom = names('b')};
}

}  // namespace

std::optional<ControlDescription> ParseControl(std::string_view name, std::string_view list) {
  const Items items(list);
  if (name.empty() || !items.Has("xpos") || items.Flag("backgroundimage")) return std::nullopt;

  ControlDescription control;
  control.name = name;
  control.kind = KindOf(items);
  control.text = items.Text("buttontext");
  control.note = items.Text("note");
  control.image = items.Text("imagename");
  control.commandId = items.Number("commandid", 0);
  control.command = items.Text("command");
  control.x = items.Number("xpos", 0);
  control.y = items.Number("ypos", 0);
  control.width = items.Number("width", control.width);
  control.height = items.Number("height", control.height);
  control.anchors = ParseAnchors(ToLower(items.Text("anchor")));
  control.hidden = items.Flag("hidden");
  control.disabled = items.Flag("disabled");
  control.isDefault = items.Flag("default");
  control.isCancel = items.Flag("cancel");
  control.noPrefix = items.Flag("noprefix");
  // The host draws no picture files, so a button that has only a picture shows its name.
  if (control.kind == ControlKind::Button && control.text.empty()) control.text = name;
  return control;
}

}  // namespace mw::halostage
