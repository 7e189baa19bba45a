// The table of features.
#include "problems/fixes/mwonlnet/features.h"

#include "interfaces/mservice.h"
#include "interfaces/mwcore32.h"
#include "interfaces/network_checks.h"
#include "problems/model/problem_dll.h"
#include "support/text.h"

namespace onlnet {
namespace {

struct FeatureRow {
  const char* name;
  const char* key;
  decltype(&chk_browsers) check;
};

template <ProblemCheckEntry Check>
int WINAPI WithoutPackage(HWND window, HGLOBAL* problems, DWORD reserved, DlActionPkg) {
  return Check(window, problems, reserved);
}

// In the order of Feature.
constexpr FeatureRow kRows[kFeatureCount] = {
    {"InternetDirect", "chk_direct", WithoutPackage<chk_direct>},
    {"InternetBrowsers", "chk_browsers", chk_browsers},
    {"InternetServiceProvider", "chk_ispconn", chk_ispconn},
    {"InternetDialup", "chk_dialup", WithoutPackage<chk_dialup>},
    {"drive_mapping_changes", "check_drive_mapping_changes", WithoutPackage<check_drive_mapping_changes>},
    {"network_printing", "check_network_printing", WithoutPackage<check_network_printing>},
    {"network_config", "check_network_config", WithoutPackage<check_network_config>},
    {"network_drivers", "check_network_drivers", WithoutPackage<check_network_drivers>},
    {"network_security", "check_network_security", WithoutPackage<check_network_security>},
    {"network_perform", "check_network_perform", WithoutPackage<check_network_perform>},
    {"ModemCheck", "chk_modem", WithoutPackage<chk_modem>},
};

bool IsAvailable(Feature feature) {
  if (feature == Feature::Provider) return detect_isp() != 0;
  return feature != Feature::Dialup || HasModem();
}

}  // namespace

const char* NameOf(Feature feature) { return kRows[static_cast<size_t>(feature)].name; }

bool HasModem() {
  char firstCharacter[2] = "";
  ZProfile(GetProductProfilePath(), nullptr)
      .GetProfileStringA("Setup", "Modem", "", firstCharacter, sizeof firstCharacter);
  return firstCharacter[0] == '1';
}

std::array<DlFeature, kFeatureCount> AvailableFeatureSlots() {
  std::array<DlFeature, kFeatureCount> slots = {};
  size_t used = 0;
  for (size_t row = 0; row < kFeatureCount; ++row) {
    if (IsAvailable(static_cast<Feature>(row))) slots[used++] = {kRows[row].name, kRows[row].key};
  }
  return slots;
}

bool RunCheck(std::string_view featureName, HWND window, HGLOBAL* problems, DlActionPkg package) {
  for (const FeatureRow& row : kRows) {
    if (mw::EqualNoCase(row.name, featureName)) return row.check(window, problems, 0, package) == kCheckRan;
  }
  return false;
}

}  // namespace onlnet
