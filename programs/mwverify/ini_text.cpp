// Tokens, registry paths, sections and lines.
#include "programs/mwverify/ini_text.h"

#include <cstdlib>

#include "support/text.h"

namespace verify {
namespace {

constexpr std::string_view kLineBreaks = "\r\n";

HKEY RootOf(std::string_view text) {
  const std::pair<const char*, HKEY> roots[] = {{"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
                                                {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
                                                {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
                                                {"HKEY_USERS", HKEY_USERS}};
  for (const auto& [name, root] : roots) {
    if (mw::StartsWithNoCase(text, name)) return root;
  }
  return nullptr;
}

}  // namespace

std::string ReadToken(std::string_view keyword, std::string_view text, size_t width) {
  const size_t at = mw::FindNoCase(text, keyword);
  if (at == text.npos) return "";
  const std::string_view value = text.substr(at + keyword.size(), width);
  return std::string(value.substr(0, value.find(';')));
}

long ReadNumberToken(std::string_view keyword, std::string_view text) {
  return std::atol(ReadToken(keyword, text, text.size()).c_str());
}

std::optional<RegistryPath> ParseRegistryPath(std::string_view text) {
  const HKEY root = RootOf(text);
  const size_t first = text.find('\\');
  const size_t last = text.rfind('\\');
  if (!root || first == last) return std::nullopt;
  const RegistryPath path{root, std::string(text.substr(first + 1, last - first - 1)),
                          std::string(text.substr(last + 1))};
  if (path.subkey.empty() || path.valueName.empty()) return std::nullopt;
  return path;
}

std::optional<std::string_view> FindIniSection(const std::string& name, std::string_view text) {
  const std::string header = "[" + name + "]";
  const size_t at = text.find(header);
  if (at == text.npos) return std::nullopt;
  text.remove_prefix(at + header.size());
  return text.substr(0, text.find('['));
}

std::optional<IniLine> NextIniLine(std::string_view& rest) {
  const size_t lineEnd = rest.find_first_of(kLineBreaks);
  if (lineEnd == rest.npos) return std::nullopt;
  rest = mw::TrimLeft(rest.substr(lineEnd), kLineBreaks);
  const size_t equals = rest.find('=');
  if (equals == rest.npos) return std::nullopt;
  const std::string_view value = rest.substr(equals + 1);
  return IniLine{mw::TrimRight(rest.substr(0, equals), " "), value.substr(0, value.find_first_of(kLineBreaks))};
}

}  // namespace verify
