# Cross build of the game for 64-bit Windows with mingw-w64. The -posix compilers give the
# C++ runtime std::thread and std::mutex, which the speaker's audio thread needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The Windows window instead of the SDL2 one; the tests and most tools are native only.
set(CARDOVAN_WIN32 ON CACHE BOOL "Build the Win32 window")
set(CARDOVAN_SDL OFF CACHE BOOL "Build the SDL2 window")
set(CARDOVAN_TESTS OFF CACHE BOOL "Build the tests")
