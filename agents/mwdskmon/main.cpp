// MWDskmon: the disk space monitor's program.
#include "agents/mwdskmon/disk_monitor.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) { return diskmon::DiskMonitor().Run(commandLine); }
