# The Debian package: the program folder under /usr/lib/quillon with both
# programs on the PATH through links, the desktop files under /usr/share,
# manual pages, the copyright file, the changelog and the examples.
#   cmake --build build --target package   ->  build/quillon_<version>_amd64.deb
include(GNUInstallDirs)
set(QUILLON_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/quillon)

install(TARGETS quillon-cli RUNTIME DESTINATION ${QUILLON_INSTALL_PROGRAM_DIR})
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(CREATE_LINK \"../${QUILLON_INSTALL_PROGRAM_DIR}/quillon-cli\"
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quillon-cli\" SYMBOLIC)
")

# Compressed manual pages and changelog, as the distribution keeps them.
set(QUILLON_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quillon)
set(gzipped)
configure_file(${CMAKE_SOURCE_DIR}/data/package/changelog.in ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
foreach(source ${CMAKE_SOURCE_DIR}/data/man/quillon.1 ${CMAKE_SOURCE_DIR}/data/man/quillon-cli.1
               ${CMAKE_BINARY_DIR}/package/changelog)
  get_filename_component(n ${source} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package/${n}.gz
    COMMAND gzip -9nc ${source} > ${CMAKE_BINARY_DIR}/package/${n}.gz
    DEPENDS ${source} COMMENT "Compressing ${n}")
  list(APPEND gzipped ${CMAKE_BINARY_DIR}/package/${n}.gz)
endforeach()
add_custom_target(quillon_package_files ALL DEPENDS ${gzipped})
install(FILES ${CMAKE_BINARY_DIR}/package/quillon.1.gz ${CMAKE_BINARY_DIR}/package/quillon-cli.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/package/changelog.gz ${CMAKE_SOURCE_DIR}/data/package/copyright
  DESTINATION ${QUILLON_DOC_DIR})
file(GLOB QUILLON_EXAMPLES ${CMAKE_SOURCE_DIR}/data/examples/*.QLX1KProj)
install(FILES ${QUILLON_EXAMPLES} DESTINATION ${QUILLON_DOC_DIR}/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Korvane)
set(CPACK_PACKAGE_CONTACT "Korvane <support@example.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "harmonic distortion estimation for industrial plants")
set(CPACK_PACKAGE_DESCRIPTION
  "Korvane Quillon (Industrial Edition) estimates the harmonic distortion that\n variable-frequency drives and linear loads cause in a plant fed by two\n transformers, and judges it against IEEE 519 and IEC 61000-3-12. A wizard\n builds the project; quillon-cli runs the same estimation headless.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the report is laid out for; xdg-utils hands mail and documents
# to the desktop.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, xdg-utils, qt6-image-formats-plugins, libqt6svg6")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
