# What an installed station needs beside its programs: the version the programs report, man
# pages, and the Debian package that scripts/package builds with CPack.
include(GNUInstallDirs)
set(VELMORA_PACKAGE_NAME velmora-kapi-kilit)

# velmora_version: VelmoraVersion.h with the project's version, for --version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/VelmoraVersion.h.in ${CMAKE_BINARY_DIR}/generated/VelmoraVersion.h @ONLY)
add_library(velmora_version INTERFACE)
target_include_directories(velmora_version INTERFACE ${CMAKE_BINARY_DIR}/generated)

# velmora_install_gzipped(SOURCE DESTINATION): installs the file SOURCE compressed into
# DESTINATION as SOURCE's name with .gz, as Debian keeps man pages and changelogs.
function(velmora_install_gzipped source destination)
    get_filename_component(name ${source} NAME)
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND gzip -9 -n -c ${source} > ${compressed}
        DEPENDS ${source} VERBATIM)
    string(MAKE_C_IDENTIFIER "gzip_${name}" target)
    add_custom_target(${target} ALL DEPENDS ${compressed})
    install(FILES ${compressed} DESTINATION ${destination})
endfunction()

# velmora_install_man_page(PAGE): installs the troff page PAGE (name.N beside the calling
# CMakeLists.txt) into man section N.
function(velmora_install_man_page page)
    string(REGEX MATCH "[0-9]$" section ${page})
    velmora_install_gzipped(${CMAKE_CURRENT_SOURCE_DIR}/${page} ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()

# The package's own documents: the notes for Debian, the copyright file and the changelog.
set(VELMORA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${VELMORA_PACKAGE_NAME})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/README.Debian ${CMAKE_SOURCE_DIR}/packaging/copyright
        DESTINATION ${VELMORA_DOC_DIR})
velmora_install_gzipped(${CMAKE_SOURCE_DIR}/packaging/changelog ${VELMORA_DOC_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/VelmoraPackage.cmake)
