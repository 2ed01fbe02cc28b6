# The UI driver: a Win32 console program, cross-built with the setup program.
add_executable(uidrive ${CMAKE_CURRENT_LIST_DIR}/main.cpp ${CMAKE_CURRENT_LIST_DIR}/script_line.cpp)
target_include_directories(uidrive PRIVATE ${REPO_ROOT})
