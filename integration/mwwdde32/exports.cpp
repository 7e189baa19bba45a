// The exports: each builds its command or request, and sends it.
#include "integration/mwwdde32/command.h"
#include "integration/mwwdde32/conversation.h"
#include "integration/mwwdde32/mwwdde32.h"
#include "support/system.h"
#include "support/text.h"

using mw::progman::Command;
using mw::progman::Conversation;
using mw::progman::WithinSeconds;

namespace {

// Program Manager's own numbers for ShowGroup.
constexpr UINT kShowNormal = 1;
constexpr UINT kShowMaximized = 3;

constexpr size_t kLongestAddItem = 511;

// A field as the shell is given it: without blanks around it, for a field of blanks alone brings the shell's own
// server down, and its window hangs with it.
std::string Field(const char* text) { return std::string(mw::Trim(mw::TextOf(text), " \t")); }

bool IsGiven(const char* text) { return !Field(text).empty(); }

bool Send(const std::optional<std::string>& command) {
  if (!command) return false;
  return WithinSeconds([text = *command](const Conversation& conversation) -> std::optional<std::string> {
           if (!conversation.Execute(text)) return std::nullopt;
           return std::string();
         })
      .has_value();
}

// An item command acts on whichever group is active, so it is sent only once the right one is.
bool SendInGroup(const char* group, const std::optional<std::string>& command) {
  if (!command || !pmShowGroup(group, kShowMaximized)) return false;
  const bool accepted = Send(command);
  pmShowGroup(group, kShowNormal);
  return accepted;
}

bool List(const std::string& item, char* buffer, DWORD size) {
  if (!mw::CopyText(buffer, size, "") || item.empty()) return false;
  const auto list =
      WithinSeconds([item](const Conversation& conversation) { return conversation.Request(item.c_str()); });
  if (list) mw::CopyText(buffer, size, *list);
  return list.has_value();
}

}  // namespace

BOOL WINAPI pmCreateGroup(const char* group, const char* groupFile) {
  if (!IsGiven(group)) return FALSE;
  return mw::Guarded(false, [&] {
    Command command("CreateGroup");
    command.Field(Field(group));
    if (IsGiven(groupFile)) command.Field(Field(groupFile));
    return Send(command.Text());
  });
}

BOOL WINAPI pmDeleteGroup(const char* group) {
  if (!IsGiven(group)) return FALSE;
  return mw::Guarded(false, [&] { return Send(Command("DeleteGroup").Field(Field(group)).Text()); });
}

BOOL WINAPI pmShowGroup(const char* group, UINT showCommand) {
  if (!IsGiven(group)) return FALSE;
  return mw::Guarded(
      false, [&] { return Send(Command("ShowGroup").Quoted(Field(group)).Number(LOWORD(showCommand)).Text()); });
}

BOOL WINAPI pmAddItem(const char* group, const char* commandLine, const char* item, const char* iconPath,
                      UINT iconIndex, int x, int y, const char* workingFolder) {
  if (!IsGiven(commandLine) || !item) return FALSE;
  return mw::Guarded(false, [&] {
    Command command("AddItem", kLongestAddItem);
    // Without an icon the field stays empty.
    command.Field(Field(commandLine)).Field(Field(item)).Field(Field(iconPath));
    command.Number(LOWORD(iconIndex)).Number(x).Number(y);
    if (IsGiven(workingFolder)) command.Field(Field(workingFolder));
    return SendInGroup(group, command.Text());
  });
}

BOOL WINAPI pmDeleteItem(const char* group, const char* item) {
  if (!IsGiven(item)) return FALSE;
  return mw::Guarded(false, [&] { return SendInGroup(group, Command("DeleteItem").Quoted(Field(item)).Text()); });
}

BOOL WINAPI pmReplaceItem(const char* group, const char* item) {
  return mw::Guarded(false, [&] {
    const auto command = IsGiven(item) ? Command("ReplaceItem").Quoted(Field(item)).Text() : "";
    return command && (!group || pmShowGroup(group, kShowNormal)) && Send(command);
  });
}

BOOL WINAPI pmReload(const char* group) {
  return mw::Guarded(false,
                     [&] { return Send(IsGiven(group) ? Command("ReloadGroup").Field(Field(group)).Text() : ""); });
}

BOOL WINAPI pmExit(BOOL save) {
  return mw::Guarded(false, [&] { return Send(Command("ExitProgman").Number(save ? 1 : 0).Text()); });
}

BOOL WINAPI pmEnumGroups(char* buffer, DWORD size) {
  return mw::Guarded(false, [&] { return List("GROUPS", buffer, size); });
}

BOOL WINAPI pmEnumItems(char* group, char* buffer, DWORD size) {
  if (group) CharUpperA(group);
  return mw::Guarded(false, [&] { return List(Field(group), buffer, size); });
}
