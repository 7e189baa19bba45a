// Linked into every DLL. Its copy of the C++ library sets some 18 KB aside for exceptions when it is loaded, and would
// lose them at each unloading.

namespace __gnu_cxx {
void __freeres();
}

namespace {

[[gnu::destructor]] void ReleaseExceptionPool() { __gnu_cxx::__freeres(); }

}  // namespace
