# The Debian package of the game, made by CPack's DEB generator in the release build
# (cpack --preset release; ./package copies it to dist/). Only what a player needs goes
# in: the game, its desktop integration and its documents; no tool and no test.
include(GNUInstallDirs)
# The id under which desktops and software centres know the game.
set(CARDOVAN_APP_ID org.cardovan.Cardovan)
set(CARDOVAN_MAINTAINER "The Cardovan developers <cardovan@example.org>" CACHE STRING
  "The Maintainer of the Debian package: NAME <ADDRESS>")

if(TARGET cardovan)
  install(TARGETS cardovan RUNTIME DESTINATION games)  # /usr/games, Debian's place for games
  # A stripped install also drops the compiler's version notes, as Debian's own packages do.
  if(CMAKE_OBJCOPY)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/cardovan\" COMMAND_ERROR_IS_FATAL ANY)
    endif()")
  endif()
  # The hardening Debian builds its own packages with: checked buffer functions, stack
  # protection, and a relocation table made read-only once the libraries are bound.
  if(NOT CARDOVAN_SANITIZE)
    foreach(target cardovan cardovan_game cardovan_platform)
      target_compile_options(${target} PRIVATE -fstack-protector-strong
        "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    endforeach()
    target_link_options(cardovan PRIVATE LINKER:-z,relro,-z,now)
  endif()
endif()
add_subdirectory(${PROJECT_SOURCE_DIR}/packaging ${CMAKE_BINARY_DIR}/packaging)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cardovan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Cardovan developers")
set(CPACK_PACKAGE_CONTACT ${CARDOVAN_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "blackjack table in the style of a 1990s DOS game")
# The summary is the synopsis line; this is the long description below it.
set(CPACK_PACKAGE_DESCRIPTION "Cardovan is a single-player blackjack table drawn in 640 x 480 pixels and
16 colours, as a PC game of the early 1990s would be, with its sounds on an
emulated PC speaker. Deal, take, stay, double and split with the keyboard or
the mouse; the house draws to 17, a natural pays 3 to 2.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # cardovan_<version>_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the library dependencies, computed by dpkg-shlibdeps
# The speech of --speak needs a speech server; the game plays without one.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "speech-dispatcher")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
