# The installer is cross-built for 64-bit Windows.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/mingw-w64-posix.cmake)
