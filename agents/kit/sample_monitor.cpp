// A monitor for the kit's test: it reports the comma-separated findings that its setting names.
#include "agents/kit/monitor.h"
#include "support/registry.h"
#include "support/text.h"

namespace {

constexpr char kSettingsKey[] = "Software\\Sample Monitor";
constexpr mw::MonitorSpec kSpec = {.event = {"SampleMon", "Sample Monitor", "Samples", 7},
                                   .windowClass = "Sample_Monitor",
                                   .propertiesPage = 5,
                                   .resourceLibrary = "sample_resources.dll"};

class SampleMonitor : public mw::Monitor {
 public:
  SampleMonitor() : Monitor(kSpec) {}

 private:
  void LoadSettings() override {
    findings_ = mw::ReadRegString(HKEY_CURRENT_USER, kSettingsKey, "Findings").value_or("");
  }

  std::vector<std::string> Check() override {
    const auto lines = mw::Split(findings_, ',');
    return {lines.begin(), lines.end()};
  }

  void OnAlertButton(int id) override { mw::WriteRegDword(HKEY_CURRENT_USER, kSettingsKey, "Button", id); }

  std::string findings_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, char* commandLine, int) { return SampleMonitor().Run(commandLine); }
