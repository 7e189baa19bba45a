// Reminder: asks whether to update the product, and hands over to the update launcher. It always ends with 1.
#include "agents/kit/agent_event.h"
#include "agents/kit/agent_program.h"
#include "agents/reminder/resource.h"
#include "interfaces/agent_libraries.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace {

constexpr mw::AgentEventSpec kEvent{
    .eventKey = "RemindTP",
    .displayName = "Register Tuneport Update Reminder",
    .productName = "Tuneport Update Reminder",
    .descriptionId = IDS_DESCRIPTION,
    .iconIndex = 2,
    .commands = {.execute = "/REMIND_UPDATE"},
    .schedule = {mw::ScheduleType::Interval, "Weeks", 2},
};

void RemindUpdate(HINSTANCE instance) {
  const MSGBOXPARAMSA question{.cbSize = sizeof question,
                               .hInstance = instance,
                               .lpszText = MAKEINTRESOURCEA(IDS_QUESTION),
                               .lpszCaption = MAKEINTRESOURCEA(IDS_CAPTION),
                               .dwStyle = MB_YESNO | MB_USERICON | MB_SETFOREGROUND | MB_TOPMOST,
                               .lpszIcon = MAKEINTRESOURCEA(IDI_QUESTION_ICON),
                               .dwLanguageId = LANG_USER_DEFAULT};
  if (MessageBoxIndirectA(&question) != IDYES) return;
  const std::string current = mw::CurrentFolder();
  if (current.empty()) return;

  SetCurrentDirectoryA(mw::OwnFolder().c_str());
  if (const auto update = mw::FindExport<decltype(UpdateMendwell)>(LoadLibraryA("tplncher.dll"), "UpdateMendwell"))
    update(0);
  SetCurrentDirectoryA(current.c_str());
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  for (const std::string_view word : mw::Split(commandLine, ' ')) {
    if (mw::EqualNoCase(word, "/REGISTER_TP"))
      mw::RegisterAgentEvent(kEvent, instance, mw::ExistingSchedule::Overwrite);
    if (mw::EqualNoCase(word, "/UNREGISTER_TP")) mw::UnregisterAgentEvent(kEvent);
    if (mw::EqualNoCase(word, "/REMIND_UPDATE")) RemindUpdate(instance);
  }
  return 1;
}
