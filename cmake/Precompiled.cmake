# Precompiled headers. Parsing Qt's and GoogleTest's headers takes more than half of each
# source's compile time, so the headers most sources include are parsed once per kind of target
# and the result is shared: one header set for Qt Core, one for Widgets, one for the Qt test
# suites. A target takes the set of the highest Qt module it links; the headers only add
# declarations, so a source compiles the same with or without them (TIMBRELKA_PCH=OFF checks it).
option(TIMBRELKA_PCH "Precompile the common Qt, GoogleTest and standard headers" ON)

set(timbrelka_pch_std <algorithm> <array> <cstdint> <functional> <memory> <string> <utility> <vector>)
set(timbrelka_pch_core <QByteArray> <QObject> <QString> <QStringList> <QTimer> <QPointer>)
set(timbrelka_pch_widgets <QApplication> <QWidget> <QWindow> <QImage> <QPainter> <QColor> <QAction>
                          <QIcon> <QMouseEvent> <QKeyEvent> <QFontMetrics>)
# Qt Test is left out: its headers use a macro that names each test's own build folder
# the printers of the Qt values every Qt test suite compares come with GoogleTest
set(timbrelka_pch_test <gtest/gtest.h> ${CMAKE_SOURCE_DIR}/tests/support/QtPrinters.h)

# Makes the target that owns the set KIND (core, widgets, test); called once, before any target
# takes the set. A set is only valid for code compiled the same way (PIC for libraries, PIE for
# executables), so the library sets are built by a library and the test set by an executable.
function(timbrelka_pch_owner kind)
  if(NOT TIMBRELKA_PCH)
    return()
  endif()
  set(owner timbrelka_pch_${kind})
  set(source ${CMAKE_BINARY_DIR}/pch/${kind}.cpp)
  if(kind STREQUAL "test")
    file(GENERATE OUTPUT ${source} CONTENT "int main() { return 0; }\n")
    add_executable(${owner} ${source})
  else()
    file(GENERATE OUTPUT ${source} CONTENT "// holds the precompiled headers\n")
    add_library(${owner} STATIC ${source})
  endif()
  set_target_properties(${owner} PROPERTIES AUTOMOC OFF)
  if(kind STREQUAL "core")
    target_link_libraries(${owner} PRIVATE Qt6::Core)
    target_precompile_headers(${owner} PRIVATE ${timbrelka_pch_std} ${timbrelka_pch_core})
  elseif(kind STREQUAL "widgets")
    target_link_libraries(${owner} PRIVATE Qt6::Widgets)
    target_precompile_headers(${owner} PRIVATE ${timbrelka_pch_std} ${timbrelka_pch_core} ${timbrelka_pch_widgets})
  else()
    target_link_libraries(${owner} PRIVATE Qt6::Widgets GTest::gtest)
    target_compile_options(${owner} PRIVATE ${TIMBRELKA_TEST_COMPILE_OPTIONS})
    target_precompile_headers(${owner} PRIVATE ${timbrelka_pch_std} ${timbrelka_pch_core} ${timbrelka_pch_widgets}
                                               ${timbrelka_pch_test})
  endif()
endfunction()

# Gives TARGET the precompiled headers of KIND. The target must be compiled with the options its
# set was built with: the test set for code under tests/ (TIMBRELKA_TEST_COMPILE_OPTIONS), the
# others for the libraries.
function(timbrelka_precompile target kind)
  if(TIMBRELKA_PCH)
    target_precompile_headers(${target} REUSE_FROM timbrelka_pch_${kind})
  elseif(kind STREQUAL "test")
    target_compile_options(${target} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/support/QtPrinters.h)
  endif()
endfunction()
