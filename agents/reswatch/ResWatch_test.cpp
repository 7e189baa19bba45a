#include "agents/kit/running_monitor.h"
#include "agents/reswatch/thresholds.h"
#include "support/registry.h"

using namespace mw::test;
using namespace reswatch;

namespace {

struct Settings : ScratchKey {
  Settings() : ScratchKey(HKEY_CURRENT_USER, R"(Software\Dynalith Inc\Mendwell\Resource Monitor)") {}
  void Set(const char* name, int value) const { mw::WriteRegDword(Root(), Path(), name, value); }
};

}  // namespace

TEST_CASE("amounts are made positive and cut, and what has no switch is off unless there are no settings at all") {
  CHECK(LowQuantities(LoadResourceThresholds(), {1, 29, 30, std::nullopt}) == std::vector{kMemory, kGdi});

  const Settings settings;
  settings.Set("GDI Amount", -40);
  settings.Set("User Amount", 250);
  settings.Set("User Enabled", 7);
  const ResourceThresholds thresholds = LoadResourceThresholds();
  CHECK(std::vector{thresholds[kGdi].amount, thresholds[kUser].amount, thresholds[kSystem].amount} ==
        std::vector{40, 100, 30});
  CHECK(LowQuantities(thresholds, {0, 0, 99, 0}) == std::vector{kUser});
}

TEST_CASE("low memory raises the alert, and resources that cannot be read do not") {
  const Settings settings;
  for (const char* name : {"GDI Enabled", "Memory Enabled"}) settings.Set(name, 1);
  settings.Set("GDI Amount", 100);
  const RunningMonitor monitor("ResWatch.exe", kWindowClass);
  CHECK(monitor.Tick().empty());

  settings.Set("Memory Amount", 1'000'000);
  monitor.Reload();
  const auto lines = monitor.Tick();
  REQUIRE(lines.size() == 1);
  CHECK(lines[0].ends_with("are free (warning below " + std::to_string(LoadResourceThresholds()[kMemory].amount) +
                           " MB)."));
  monitor.Alert().Screenshot("alert_memory");
}

TEST_CASE("/REGISTER enters the resource monitor's event with its own icon and the description of its resources") {
  const std::string product = std::string(mw::kAgentSettingsKey) + "\\Mendwell";
  const ScratchKey scratch(HKEY_LOCAL_MACHINE, product);
  CHECK(mw::test::Run("ResWatch.exe /REGISTER").code == 0);
  CHECK_FALSE(FindWindowA(kWindowClass, nullptr));
  const std::string event = product + "\\Events\\ResourceMon";
  CHECK(mw::ReadRegString(HKEY_LOCAL_MACHINE, product, "AppIcon") == "MWP32,0");
  CHECK(mw::ReadRegString(HKEY_LOCAL_MACHINE, event, "DisplayName") == "Memory Monitor");
  CHECK(mw::ReadRegString(HKEY_LOCAL_MACHINE, event, "ProductName") == "Resource Monitor");
  CHECK_FALSE(mw::ReadRegString(HKEY_LOCAL_MACHINE, event, "Description").value_or("").empty());
  CHECK(mw::ReadRegString(HKEY_LOCAL_MACHINE, event, "PropertiesCmd") == "ResWatch.exe /PROPERTIES");
}
