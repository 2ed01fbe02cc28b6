# The setup program's unit tests, cross-built with GoogleTest and run under Wine.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
file(GLOB setup_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
add_executable(setup_tests ${setup_test_sources} ${CMAKE_CURRENT_SOURCE_DIR}/setup.rc)
add_dependencies(setup_tests setup_icon)
target_link_libraries(setup_tests PRIVATE setup_core GTest::gtest_main)

# Holds a file open with no sharing, so that another program cannot open it.
add_executable(holdfile ${CMAKE_CURRENT_LIST_DIR}/holdfile.cpp)

# Two dialogs of the same caption, the first slow to close: the UI driver's own test.
add_executable(twindialogs WIN32 ${CMAKE_CURRENT_LIST_DIR}/twindialogs.cpp)
