// The patch library tpdll of the update product Tuneport. It is loaded by name from that product's folder, which is
// the current directory during a download. All entries use the C calling convention.
#pragma once

enum class TPState : int { Idle = 0, Downloading = 1, Finished = 3, Failed = 4 };

// The catalogue of patches in the product's folder; docs/formats.md describes it.
inline constexpr char kPatchCatalogue[] = "TPPATCH.INI";

// The value of mw::kInstalledKey that names the product's folder.
inline constexpr char kTuneportValue[] = "Dynalith Tuneport";

extern "C" {

// Nonzero when the catalogue of patches is there.
int TPInitApp();

// Starts to fetch the patches for the application that are not installed yet; 0 when there is none.
int TPGetPatch(const char* user, const char* product, int number, const char* application);

// Carries the download on. The patch is installed by the call that answers Finished, so a caller that stops asking
// leaves the machine as it is.
TPState TPGetState();

// What TPUndo needs to take back the patch that was installed last; empty when there is none.
const char* TPGetUndoString();

// Takes a patch back; 0 when it is not installed or its files have changed since.
int TPUndo(const char* undoString);

// Gives up the download that is under way.
void TPDone();

}  // extern "C"
