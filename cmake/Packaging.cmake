# Installation of the program and its desktop files, and the Debian package (cpack -G DEB).
include(GNUInstallDirs)

add_subdirectory(packaging)

install(TARGETS timbrelka RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET formconv)
  install(TARGETS formconv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME timbrelka)
set(CPACK_PACKAGE_VENDOR "Тимбрелка developers")
set(CPACK_PACKAGE_CONTACT "Тимбрелка developers <developers@timbrelka.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "educational game that trains the double click")
set(CPACK_PACKAGE_DESCRIPTION "A blurred picture is uncovered by a brush steered with clicks and
double clicks; a score from 100 to 300 rewards a quick game with few hints.
The interface is in Russian.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# the runtime libraries, from the executables' links
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# what the links do not show: the game's fixed font is "Courier New", metric-equal in Liberation
# Mono (the Qt platform and image plug-ins come with libqt6gui6, which the links pull in)
# SDL2 is loaded with the first sound rather than linked, so shlibdeps cannot see it
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, libsdl2-2.0-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")

include(CPack)
