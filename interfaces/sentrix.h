// The background agent Sentrix, which starts the events that products register below its settings key, by the
// commands registered there, and shows their menu entries.
//
//   <settings>\<product>                BasePath: the product's folder, in which the commands' programs lie
//   <settings>\<product>\Menus\<menu>\<entry>              ITEMCMD, ITEMICON
//   <settings>\<product>\Events\<event>                    DisplayName, StartCmd, CloseCmd, PropertiesCmd, ExecuteCmd
//   <settings>\<product>\Events\<event>\CurrentSchedule    ScheduleType ("AsYouWork" or "Interval"), ScheduleUnits,
//                                                          ScheduleValue, SSA_ and LFT_ Year to Second (UTC)
#pragma once

namespace sentrix {

// Below HKEY_LOCAL_MACHINE.
inline constexpr char kSettingsKey[] = "Software\\Varnel Systems\\Kestrelle Shared Components\\Sentrix\\Settings";

}  // namespace sentrix
