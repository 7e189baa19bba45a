// Adds the product's commands to the shell's context menus, and removes them. The table mwshlext.db1 beside the library
// has a section for each target ("Network", "MyComputer" or an extension), with Enable, MenuString and Command.
#pragma once

enum class VerbResult : int { Done = 0, BadTable = 1001, OutOfMemory = 1002, NotWritten = 1003, BadEnable = 1004 };

// In the section "Setup" of the product profile: "1" after registering, "0" after removing all.
inline constexpr char kShellExtensionsKey[] = "Shell Extensions";

extern "C" {

// Registers the enabled sections. After an error it removes all again.
VerbResult RegisterShellExtensions();

// Removes the verbs of the sections that are not enabled.
VerbResult UnregisterShellExtensions();

VerbResult UnregisterAll();
}
