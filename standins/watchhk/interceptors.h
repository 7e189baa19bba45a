// Intercepts the kernel calls through which a process changes files and starts children.
#pragma once

namespace capture {

// Patches the calls, once per process. They stay patched, and pass everything through while there is no journal.
bool InstallInterceptors();

// Saves the files that the process could change through handles that it has already.
void KeepOpenFiles();

}  // namespace capture
