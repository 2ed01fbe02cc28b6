# Cross build for 64-bit Windows with mingw-w64. The -posix compilers give the C++ runtime
# std::thread and std::mutex, which GoogleTest and the game's audio thread need.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
# windres through a wrapper that keeps the clone's folder name off its preprocessor's command
# line, which goes through the shell unquoted.
get_filename_component(cardovan_tools ${CMAKE_CURRENT_LIST_DIR}/../tools ABSOLUTE)
set(CMAKE_RC_COMPILER ${cardovan_tools}/windres/x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
