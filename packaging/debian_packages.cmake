# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages: `cpack -G DEB` in the build folder writes
#   quillvane-cli_<version>_<arch>.deb  quillvane-cli, its manual page and
#                                       shell completion; needs only the C++
#                                       runtime
#   quillvane_<version>_<arch>.deb      the window program and its desktop
#                                       files; needs quillvane-cli of the same
#                                       version and what the window needs to
#                                       start
#   quillvane-dev_<version>_<arch>.deb  the engine as a static library with
#                                       its headers and CMake package
# each with the files `cmake --install` installs for its component (cli,
# window), under /usr. Included from packaging/CMakeLists.txt.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc)

configure_file(changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  COMMAND ${QUILLVANE_GZIP} -9nkf ${CMAKE_CURRENT_BINARY_DIR}/changelog
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(quillvane_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)

# Every Debian package has its own copyright file (and, native, its
# changelog) under /usr/share/doc/<package>.
install(FILES copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${doc_dir}/quillvane-cli COMPONENT cli)
install(FILES copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${doc_dir}/quillvane COMPONENT window)
# The licence's full text; the package leaves it out (drop_license_text.cmake),
# since Debian keeps it in /usr/share/common-licenses/GPL-3, which the
# copyright file points to.
install(FILES copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${doc_dir}/quillvane-dev COMPONENT dev)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${doc_dir}/quillvane COMPONENT window)

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli window dev)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/drop_license_text.cmake
                             ${CMAKE_CURRENT_SOURCE_DIR}/strip_static_library.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # <package>_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUILLVANE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends: the shared libraries of each package's programs, found by
# dpkg-shlibdeps, plus what is listed below.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# One description, the summary on its first line, per package. (The shared
# summary, CPACK_PACKAGE_DESCRIPTION_SUMMARY, stays unset: CPack would put it
# before both.)
file(READ description.txt description)

# quillvane-cli: built from the same source as quillvane, whose changelog it
# carries.
set(CPACK_DEBIAN_CLI_PACKAGE_NAME quillvane-cli)
set(CPACK_DEBIAN_CLI_PACKAGE_SOURCE quillvane)
file(READ description-cli.txt cli_description)
set(CPACK_DEBIAN_CLI_DESCRIPTION
  "turn HTML into VBScript for classic ASP pages (command line)\n${cli_description}")

# quillvane: the window, and quillvane-cli (= this version), from the
# component's dependency. What the window needs to start comes with the
# libraries dpkg-shlibdeps finds: the toolkit's X11 platform plugin
# (platforms/libqxcb.so) is in libqt6gui6 on Debian 12, and a font comes
# with fontconfig; the package qt6-qpa-plugins, which libqt6gui6 recommends,
# holds other platforms (VNC) only. tests/package/check_deb.sh checks this
# with every recommendation left out.
set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME quillvane)
set(CPACK_COMPONENT_WINDOW_DEPENDS cli)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# F1 opens the help page through xdg-open.
set(CPACK_DEBIAN_WINDOW_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_WINDOW_DESCRIPTION
  "turn HTML into VBScript for classic ASP pages\n${description}")

# quillvane-dev: the engine for other programs (cmake/QuillvaneEngineInstall.cmake),
# built from the same source. A static library: nothing to load at run time,
# so no Depends.
set(CPACK_DEBIAN_DEV_PACKAGE_NAME quillvane-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SOURCE quillvane)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
file(READ description-dev.txt dev_description)
set(CPACK_DEBIAN_DEV_DESCRIPTION
  "turn HTML into VBScript for classic ASP pages (C++ library)\n${dev_description}")
