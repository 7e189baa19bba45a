# MinGW-w64 for 32-bit Windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)
set(CMAKE_CXX_COMPILER_LAUNCHER ccache)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
