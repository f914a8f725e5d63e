# Precompiled headers: the Qt, standard library and GoogleTest headers that nearly every file
# includes are compiled once into a header donor target, and every library, program and test
# reuses the donor's precompiled header (REUSE_FROM) instead of parsing them again.
#
# GCC takes a precompiled header only where every macro defined on the command line when it
# was made is defined alike, and where the macros its headers test are unchanged. So a donor
# gets the include folders of the Qt modules but links only Qt Core (QT_CORE_LIB, the flags
# every target shares) and, for the tests, GoogleTest (GTEST_HAS_PTHREAD). QtTest stays out:
# its headers test QT_TESTCASE_BUILDDIR, which differs for every test folder.
#
# ccache keeps working: CMake includes the header with -include, and VelmoraCompiler.cmake gives
# ccache the sloppiness that precompiled headers need.

set(VELMORA_PCH_QT_MODULES Core Sql SerialPort Gui Widgets)

# The headers of the libraries and programs.
set(VELMORA_PCH_HEADERS
    <algorithm> <array> <functional> <map> <memory> <optional> <stdexcept> <vector>
    <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash>
    <QList> <QLocale> <QMap> <QObject> <QRegularExpression> <QString> <QStringList>
    <QTextStream> <QTimer> <QVariant>
    <QSqlDatabase> <QSqlError> <QSqlQuery> <QSqlRecord>
    <QSerialPort>
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QHBoxLayout> <QHeaderView>
    <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QMenuBar> <QPushButton> <QTableView> <QVBoxLayout>
    <QWidget>)

# The headers of the test programs: the same, GoogleTest and what the tests include most.
set(VELMORA_PCH_TEST_HEADERS ${VELMORA_PCH_HEADERS} <QTemporaryDir> <gtest/gtest.h> <gmock/gmock.h>)

# Test code is compiled for speed of building, not of running: the time of a test goes into the
# libraries it drives (built as usual) and into the database, while optimising GoogleTest's
# macros took more than half of a clean build. Line tables stay for readable backtraces.
set(VELMORA_TEST_CODE_OPTIONS -O0 -g1)

# velmora_add_pch_donor(NAME HEADERS... [LIBS ...] [OPTIONS ...]): a target that only makes the
# precompiled header; OPTIONS are compile options every user of the header shares.
function(velmora_add_pch_donor name)
    cmake_parse_arguments(D "" "" "HEADERS;LIBS;OPTIONS" ${ARGN})
    set(source ${CMAKE_BINARY_DIR}/generated/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Source of the precompiled header donor ${name}.\n")
    add_library(${name} OBJECT ${source})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${name} PRIVATE Qt6::Core ${D_LIBS})
    foreach(module IN LISTS VELMORA_PCH_QT_MODULES)
        target_include_directories(${name} SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::${module},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    target_compile_options(${name} PRIVATE ${D_OPTIONS})
    target_precompile_headers(${name} PRIVATE ${D_HEADERS})
endfunction()

velmora_add_pch_donor(velmora_pch HEADERS ${VELMORA_PCH_HEADERS})
if(BUILD_TESTING)
    velmora_add_pch_donor(velmora_pch_test HEADERS ${VELMORA_PCH_TEST_HEADERS} LIBS GTest::gtest GTest::gmock
        OPTIONS ${VELMORA_TEST_CODE_OPTIONS})
endif()

# velmora_use_pch(TARGET [TEST]): TARGET reuses the precompiled header of the libraries or, with
# TEST, of the test programs, whose code then compiles with the test code's options.
function(velmora_use_pch target)
    cmake_parse_arguments(U "TEST" "" "" ${ARGN})
    if(U_TEST)
        target_compile_options(${target} PRIVATE ${VELMORA_TEST_CODE_OPTIONS})
        target_precompile_headers(${target} REUSE_FROM velmora_pch_test)
    else()
        target_precompile_headers(${target} REUSE_FROM velmora_pch)
    endif()
endfunction()

# velmora_has_qt_classes(TARGET RESULT): whether a source of TARGET, or the header beside a
# source, declares a class that moc must see.
function(velmora_has_qt_classes target result)
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    set(${result} FALSE PARENT_SCOPE)
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
            continue()
        endif()
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${dir})
        get_filename_component(folder ${path} DIRECTORY)
        get_filename_component(stem ${path} NAME_WLE)
        foreach(file IN ITEMS ${path} ${folder}/${stem}.h)
            if(EXISTS ${file})
                file(STRINGS ${file} declarations REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
                if(declarations)
                    set(${result} TRUE PARENT_SCOPE)
                    return()
                endif()
            endif()
        endforeach()
    endforeach()
endfunction()

# velmora_use_pch_below(DIR): every library and program defined in DIR and its subfolders that
# has not chosen otherwise (a precompiled header of its own, DISABLE_PRECOMPILE_HEADERS for a
# target without Qt) reuses the libraries' precompiled header. A target without Qt classes of
# its own skips moc, which would only give it an empty file to compile with the header.
function(velmora_use_pch_below dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        get_target_property(disabled ${target} DISABLE_PRECOMPILE_HEADERS)
        get_target_property(donor ${target} PRECOMPILE_HEADERS_REUSE_FROM)
        get_target_property(own ${target} PRECOMPILE_HEADERS)
        if(NOT disabled AND NOT donor AND NOT own)
            velmora_use_pch(${target})
        endif()
        velmora_has_qt_classes(${target} qt_classes)
        if(NOT qt_classes)
            set_target_properties(${target} PROPERTIES AUTOMOC OFF)
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        velmora_use_pch_below(${subdir})
    endforeach()
endfunction()
