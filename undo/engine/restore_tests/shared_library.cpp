// A library that another program depends on.
extern "C" __declspec(dllexport) int SharedAnswer() { return 0; }
