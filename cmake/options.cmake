# What a build holds, and the checks that its options make sense together. Each preset in
# CMakePresets.json sets them; a wrong mix stops here, naming the preset to use.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(CARDOVAN_WINDOWS ON)  # cross-built with mingw-w64
  set(default_sdl OFF)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Emscripten")
  set(CARDOVAN_WINDOWS OFF)
  set(CARDOVAN_WEB ON)  # the web page, cross-built with emscripten
  set(default_sdl OFF)
else()
  set(CARDOVAN_WINDOWS OFF)
  set(default_sdl ON)
endif()

option(CARDOVAN_SDL "Build the SDL2 window (native builds)" ${default_sdl})
option(CARDOVAN_TESTS "Build the tests" ON)
option(CARDOVAN_WERROR "Treat warnings in our own code as errors (the test builds)" OFF)
option(CARDOVAN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(CARDOVAN_FUZZ "Build the fuzzers (clang's libFuzzer; with the sanitizers)" OFF)

if(CARDOVAN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CARDOVAN_WINDOWS OR CARDOVAN_WEB)
    message(FATAL_ERROR "The fuzzers need clang's libFuzzer on a native build: use the fuzz preset.")
  endif()
  if(NOT CARDOVAN_SANITIZE)
    message(FATAL_ERROR "The fuzzers run with the sanitizers, which find what they reach: use the fuzz preset.")
  endif()
endif()

if(CARDOVAN_WINDOWS)
  if(CARDOVAN_SDL)
    message(FATAL_ERROR "The SDL2 window is for native builds: use the release or test preset.")
  endif()
  if(CARDOVAN_SANITIZE)
    message(FATAL_ERROR "The sanitizers need a native build: use the test preset.")
  endif()
  enable_language(RC)
  # The programs start in a fresh Wine prefix without the compiler's runtime DLLs.
  add_link_options(-static)
endif()

if(CARDOVAN_WEB AND NOT CMAKE_SYSTEM_NAME STREQUAL "Emscripten")
  message(FATAL_ERROR "The web page needs emscripten's toolchain: use the web preset.")
endif()
if(CARDOVAN_WEB AND (CARDOVAN_SDL OR CARDOVAN_TESTS OR CARDOVAN_SANITIZE))
  message(FATAL_ERROR "The web page is built alone and tested in a browser (tests/web/run-web-tests): "
                      "use the web preset.")
endif()
