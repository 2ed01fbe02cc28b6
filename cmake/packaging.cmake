# The Debian package of the game, made by CPack's DEB generator in the release build
# (cpack --preset release; ./package copies it to dist/).
include(GNUInstallDirs)
if(TARGET cardovan)
  install(TARGETS cardovan RUNTIME DESTINATION games)  # /usr/games, Debian's place for games
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cardovan)
set(CPACK_PACKAGE_VENDOR "The Cardovan developers")
set(CPACK_PACKAGE_CONTACT "The Cardovan developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "blackjack table in the style of a 1990s DOS game")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Cardovan is a single-player blackjack table drawn in 640 x 480 pixels and\n"
  "16 colours, as a PC game of the early 1990s would be, with its sounds on the\n"
  "PC speaker. Deal, take, stay, double and split with the keyboard or the mouse.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # cardovan_<version>_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the library dependencies, computed by dpkg-shlibdeps
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
