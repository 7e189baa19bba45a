// What the setup does, area by area. An area is one file in areas/ and one line in the table below.
#pragma once

#include <string>

namespace setup {

// Both actions get the suite's folder and say whether they did all their work. They may run any number of times, and
// `remove` also when `install` never ran. What the user has made, the undo archives above all, is never removed.
struct Step {
  const char* subject;  // completes "Could not register ..." and "Could not remove ..."
  bool (*install)(const std::string& folder);
  bool (*remove)(const std::string& folder);
};

extern const Step kProductStep;
extern const Step kUndoStep;
extern const Step kSystemFolderStep;
extern const Step kSearchPathStep;
extern const Step kFileDatabaseStep;
extern const Step kChecksStep;
extern const Step kHostStep;
extern const Step kAgentsStep;
extern const Step kShellStep;
extern const Step kPrintServerStep;
extern const Step kSharedComponentsStep;

// Installing goes down this table, removing goes up.
inline constexpr const Step* kSteps[] = {
    &kProductStep, &kSystemFolderStep, &kUndoStep,  &kSearchPathStep,  &kFileDatabaseStep,     &kChecksStep,
    &kHostStep,    &kAgentsStep,       &kShellStep, &kPrintServerStep, &kSharedComponentsStep,
};

}  // namespace setup
