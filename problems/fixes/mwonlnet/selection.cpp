// The tables that choose features.
#include "problems/fixes/mwonlnet/selection.h"

#include <algorithm>
#include <cctype>

#include "interfaces/mservice.h"
#include "support/text.h"

namespace onlnet {
namespace {

using enum Feature;

constexpr char kOnlineCategory[] = "Online/Internet";
constexpr char kNetworkCategory[] = "Network";

struct CorporateKey {
  const char* section;
  const char* key;
  Feature feature;
};

constexpr CorporateKey kCorporateKeys[] = {
    {kOnlineCategory, "Direct Network Connection", Direct},
    {kOnlineCategory, "Dial-up Modem Connection", Dialup},
    {kOnlineCategory, "Internet Browsers", Browsers},
    {kNetworkCategory, "Network Configurations", Configuration},
    {kNetworkCategory, "Drive Mappings", DriveMappings},
    {kNetworkCategory, "Drivers", Drivers},
    {kNetworkCategory, "Performance", Performance},
    {kNetworkCategory, "Printing", Printing},
    {kNetworkCategory, "Security", Security},
};

enum class Group : char { Modem = 'H', Network = 'N', Online = 'O' };

struct CommandWord {
  Group group;
  const char* word;
  Feature feature;
};

// In the order in which the features run.
constexpr CommandWord kCommandWords[] = {
    {Group::Modem, "m", Modem},        {Group::Online, "uc", Dialup},         {Group::Online, "ib", Browsers},
    {Group::Online, "isp", Provider},  {Group::Online, "dc", Direct},         {Group::Network, "dm", DriveMappings},
    {Group::Network, "prn", Printing}, {Group::Network, "nc", Configuration}, {Group::Network, "drv", Drivers},
    {Group::Network, "sec", Security}, {Group::Network, "perf", Performance},
};

const char* WithoutSlash(const char* word) { return word && word[0] == '/' ? word + 1 : word; }

bool Selects(const char* word, const CommandWord& row) {
  return mw::EqualNoCase(word, row.word) || (row.group != Group::Modem && mw::EqualNoCase(word, "all"));
}

}  // namespace

Features CheckUpFeatures(std::string_view category) {
  if (mw::EqualNoCase(category, kOnlineCategory)) return {Direct, HasModem() ? Dialup : Browsers, Provider};
  if (mw::EqualNoCase(category, kNetworkCategory)) {
    return {DriveMappings, Printing, Configuration, Drivers, Security, Performance, Provider};
  }
  return {};
}

Features CorporateFeatures(std::string_view category) {
  char profile[MAX_PATH];
  if (!GetCorporateProfilePath(0, profile, sizeof profile)) return {};
  Features features;
  for (const auto& [section, key, feature] : kCorporateKeys) {
    if (mw::EqualNoCase(category, section) && GetPrivateProfileIntA(section, key, 0, profile) != 0) {
      features.push_back(feature);
    }
  }
  return features;
}

CommandSelection::Request CommandSelection::Read(const char* commandLine) {
  const char* first = WithoutSlash(GetFirstCommandWord(commandLine));
  if (!first) return Request::Unknown;
  const auto group = static_cast<Group>(std::toupper(static_cast<unsigned char>(first[0])));
  if (std::ranges::count(kCommandWords, group, &CommandWord::group) == 0) return Request::Unknown;

  Request request = Request::Select;
  while (const char* word = WithoutSlash(GetNextCommandWord())) {
    if (mw::EqualNoCase(word, "check")) request = Request::Check;
    for (const CommandWord& row : kCommandWords) {
      if (row.group == group && Selects(word, row)) selected_.insert(row.feature);
    }
  }
  return request;
}

Features CommandSelection::Take() {
  Features features;
  for (const CommandWord& row : kCommandWords) {
    if (selected_.erase(row.feature) != 0) features.push_back(row.feature);
  }
  return features;
}

}  // namespace onlnet
