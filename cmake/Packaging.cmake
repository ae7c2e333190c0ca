# Installation of the program and its desktop files, and the Debian packages (cpack -G DEB):
# timbrelka, the game (everything installed without a component), and timbrelka-tools, formconv
# for those who edit the help documents (the "tools" component).
include(GNUInstallDirs)

add_subdirectory(packaging)

install(TARGETS timbrelka RUNTIME DESTINATION ${TIMBRELKA_INSTALL_GAMESDIR})
# a stripped install (cmake --install --strip, CPack) also drops the compilers' version notes, as
# Debian's own packages do
function(strip_comment_section exe component)
  install(CODE "
    set(exe \"${exe}\")
    if(NOT IS_ABSOLUTE \"\${exe}\")
      set(exe \"\${CMAKE_INSTALL_PREFIX}/\${exe}\")
    endif()
    if(CMAKE_INSTALL_DO_STRIP AND EXISTS \"\$ENV{DESTDIR}\${exe}\")
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment \"\$ENV{DESTDIR}\${exe}\")
    endif()
  " COMPONENT ${component})
endfunction()
strip_comment_section(${TIMBRELKA_INSTALL_GAMESDIR}/timbrelka Unspecified)
strip_comment_section(${CMAKE_INSTALL_BINDIR}/formconv tools)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME timbrelka)
set(CPACK_PACKAGE_VENDOR "Тимбрелка developers")
set(CPACK_PACKAGE_CONTACT "Тимбрелка developers <developers@timbrelka.org>")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# each package's description below starts with its own synopsis; CPack would put the project's
# description in front of both
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified tools)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE timbrelka)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# the runtime libraries, from the executables' links
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME timbrelka)
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_SECTION games)
set(CPACK_COMPONENT_UNSPECIFIED_DESCRIPTION "educational game that trains the double click
A blurred picture is uncovered by a brush steered with clicks and double
clicks; a score from 100 to 300 rewards a quick game with few hints. Made
for schoolchildren learning to use the mouse, with a note for the teacher.
The interface is in Russian.")
# What the links do not show: the game's fixed font is "Courier New", metric-equal in Liberation
# Mono; SDL2 is loaded with the first sound rather than linked. Qt's own texts (the help text's
# context menu, standard buttons) are in qt6-translations-l10n, which libqt6core6 only reaches
# through a Recommends: without it those texts are English in a Russian interface that young
# children read, so it is a dependency rather than a recommendation.
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_DEPENDS "fonts-liberation, libsdl2-2.0-0, qt6-translations-l10n")
# Qt's GTK platform theme gives Qt the GNOME-like desktops' settings (the program reads the
# double-click time and distance itself as well, so it is no dependency).
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_RECOMMENDS "hicolor-icon-theme, qt6-gtk-platformtheme")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME timbrelka-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION devel)
set(CPACK_COMPONENT_TOOLS_DESCRIPTION "converter for the help documents of Тимбрелка
formconv turns the binary form stream that holds the help window's documents,
outline and macros into a text notation and back, and rewrites a form the way
the document components store it. It is meant for those who edit the help
documents of the game Тимбрелка (package timbrelka).")

include(CPack)
