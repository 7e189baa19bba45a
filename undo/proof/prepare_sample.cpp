// Puts down the files and keys that the sample installers expect.
#include "undo/installers/sample_installers.h"

int main() { return sample::PrepareMachine() ? 0 : 1; }
