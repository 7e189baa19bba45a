// Follows a Windows Installer setup into the service that may do its work, and that is nobody's child.
#pragma once

#include <windows.h>

#include <winternl.h>

#include "standins/capture/journal.h"

namespace capture {

// Whether the name ends in ".msi" or ".msp".
bool NamesInstallerPackage(const OBJECT_ATTRIBUTES* name);

// If the journal follows children: starts the service, so that it is entered before it is given any work, and makes it
// a guest. Does nothing on a system without the service.
void FollowInstallerService(Journal& journal);

}  // namespace capture
