#include "agents/kit/running_monitor.h"
#include "agents/reswatch/thresholds.h"
#include "support/file.h"
#include "support/registry.h"

using namespace mw::test;
using namespace reswatch;

namespace {

struct Settings : ScratchKey {
  Settings() : ScratchKey(HKEY_CURRENT_USER, R"(Software\Dynalith Inc\Mendwell\Resource Monitor)") {}
  void Set(const char* name, int value) const { mw::WriteRegDword(Root(), Path(), name, value); }
};

// A kernel16.dll of the fixtures beside the monitor, in the place of KERNEL32's 16-bit calls.
struct KernelStandIn {
  explicit KernelStandIn(const std::string& folder) {
    REQUIRE(CopyFileA(FixturePath(folder + "\\kernel16.dll").c_str(), path.c_str(), FALSE));
  }
  ~KernelStandIn() { DeleteFileA(path.c_str()); }

  // What 16-bit USER answers: resource_kernel_fixture.cpp tells how.
  static void Describe(const std::string& facts) { WriteTestFile(kFacts, "[USER]\n" + facts); }
  static int LoadsNotFreed() { return static_cast<int>(GetPrivateProfileIntA("USER", "Loaded", 0, kFacts)); }

  static constexpr char kFacts[] = "C:\\Work\\resources.ini";
  const std::string path = SuitePath("kernel16.dll");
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

TEST_CASE("the free resources come through the 16-bit calls, and each that is short is listed") {
  const Settings settings;
  settings.Set("GDI Enabled", 1);
  settings.Set("User Enabled", 1);
  settings.Set("System Enabled", 1);
  settings.Set("System Amount", 25);
  const KernelStandIn kernel("resources");
  kernel.Describe("GDI=10\nUser=50\nSystem=20\n");
  const RunningMonitor monitor("ResWatch.exe", kWindowClass);
  CHECK(monitor.Tick() == std::vector<std::string>{"10% of the GDI resources are free (warning below 30%).",
                                                   "20% of the System resources are free (warning below 25%)."});
  CHECK(kernel.LoadsNotFreed() == 0);
  monitor.Alert().Screenshot("alert_resources");
  monitor.CloseAlert();

  kernel.Describe("Handle=2\nGDI=10\nUser=10\nSystem=10\n");
  CHECK(monitor.Tick().empty());
  kernel.Describe("GDI=30\nUser=30\nSystem=25\n");
  CHECK(monitor.Tick().empty());
  CHECK(kernel.LoadsNotFreed() == 0);
}

TEST_CASE("low memory raises the alert, and resources behind forwarders are not read") {
  const Settings settings;
  const KernelStandIn kernel("forwarding");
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
