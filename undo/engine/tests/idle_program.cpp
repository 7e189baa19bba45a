// A process that changes nothing, for tests that need one to watch.
#include <windows.h>

int main() { Sleep(INFINITE); }
