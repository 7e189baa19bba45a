// The text of one Program Manager command, "[Verb(field,field)]", built so that no argument can change its meaning.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mw::progman {

class Command {
 public:
  explicit Command(const char* verb, size_t longest = 255) : verb_(verb), longest_(longest) {}

  Command& Field(std::string_view text);  // in quotes where it needs them
  Command& Quoted(std::string_view text);
  Command& Number(int number);

  // Nothing when an argument cannot be carried, or the whole is too long.
  std::optional<std::string> Text() const;

 private:
  const char* verb_;
  size_t longest_;
  std::vector<std::string> fields_;
  bool sound_ = true;
};

}  // namespace mw::progman
