# Cross build of the game for 64-bit Windows.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/mingw-w64-posix.cmake)
# The Windows window instead of the SDL2 one; the tests and most tools are native only.
set(CARDOVAN_WIN32 ON CACHE BOOL "Build the Win32 window")
set(CARDOVAN_SDL OFF CACHE BOOL "Build the SDL2 window")
set(CARDOVAN_TESTS OFF CACHE BOOL "Build the tests")
