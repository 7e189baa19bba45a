// ResWatch: warns when memory or the system's resources run short.
#include "agents/kit/monitor.h"
#include "agents/reswatch/system_resources.h"
#include "interfaces/monitor_resources.h"
#include "support/text.h"

namespace reswatch {
namespace {

constexpr mw::MonitorSpec kSpec{
    .event = {.eventKey = "ResourceMon",
              .displayName = "Memory Monitor",
              .productName = "Resource Monitor",
              .descriptionId = IDS_EVENT_DESCRIPTION,
              .appIcon = "MWP32,0"},
    .windowClass = kWindowClass,
    .propertiesPage = kPropertiesPage,
    .resourceLibrary = "reswaeng.dll",
    .stopMessage = WM_DESTROY,
};

constexpr UINT kLineIds[kQuantities] = {IDS_LOW_MEMORY, IDS_LOW_GDI, IDS_LOW_USER, IDS_LOW_SYSTEM};

class ResourceMonitor : public mw::Monitor {
 public:
  ResourceMonitor() : Monitor(kSpec) {}

 private:
  void LoadSettings() override { thresholds_ = LoadResourceThresholds(); }

  std::vector<std::string> Check() override {
    const Measurements measured = Measure(thresholds_);
    std::vector<std::string> lines;
    for (const Quantity low : LowQuantities(thresholds_, measured)) {
      lines.push_back(
          mw::Format(mw::LoadText(kLineIds[low], Resources()).c_str(), *measured[low], thresholds_[low].amount));
    }
    return lines;
  }

  ResourceThresholds thresholds_{};
};

}  // namespace
}  // namespace reswatch

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  return reswatch::ResourceMonitor().Run(commandLine);
}
