// A program whose import table names shared_library.dll.
extern "C" int SharedAnswer();

int main() { return SharedAnswer(); }
