# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows packages, made in a windows-x64 or windows-x86 build:
#   cpack -G ZIP   Quillvane-<version>-win64.zip (win32 for x86): one folder
#                  with the two programs, the help page, README.txt and
#                  LICENSE.txt, to unpack and run
#   cpack -G NSIS  Quillvane-<version>-win64.exe: an installer for the
#                  current user, no administrator rights needed, written from
#                  NSIS.template.in beside this file (what it does is said at
#                  its top); 64-bit for the x64 build, 32-bit for x86
# Included from packaging/CMakeLists.txt. Everything installs into the one
# install folder (cmake/QuillvaneWindowsLayout.cmake).
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(windows_system win64)
else()
  set(windows_system win32)
endif()

# The read-me and the licence, with Windows' line ends, as .txt files that
# open in Notepad by a double click.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/README.txt.in
               ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
               COPYONLY)
file(READ ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt license_text)
string(REPLACE "\r\n" "\n" license_text "${license_text}")
string(REPLACE "\n" "\r\n" license_text "${license_text}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt "${license_text}")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
        DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT cli)

set(CPACK_GENERATOR ZIP NSIS)
# One package of everything, whatever components the install rules name.
set(CPACK_MONOLITHIC_INSTALL ON)
set(CPACK_SYSTEM_NAME ${windows_system})
set(CPACK_PACKAGE_FILE_NAME Quillvane-${PROJECT_VERSION}-${windows_system})
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quillvane)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn HTML into VBScript for classic ASP pages")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt)

# The zip unpacks into a folder of its own name.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)

# The installer: CPack takes NSIS.template.in from the first folder of
# CPACK_MODULE_PATH that has one.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR}/windows ${CMAKE_MODULE_PATH})
set(CPACK_NSIS_PACKAGE_NAME Quillvane)
set(CPACK_NSIS_DISPLAY_NAME Quillvane)
# makensis writes a 32-bit installer unless told otherwise; the x64 build's
# runs as a 64-bit program, and so does its uninstaller.
set(nsis_defines "")
if(windows_system STREQUAL win64)
  string(APPEND nsis_defines "!define QUILLVANE_TARGET amd64-unicode\n")
endif()
# The program's icon for the installer and the uninstaller, made from the
# same drawings as the program's own (app/res); NSIS's own icon without it.
if(NOT QUILLVANE_WINDOWS_ICON AND EXISTS ${PROJECT_SOURCE_DIR}/app/res/write_windows_resources.py)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/installer_icon)
  add_custom_command(OUTPUT ${icon_dir}/quillvane.ico
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/app/res/write_windows_resources.py ${icon_dir}
    DEPENDS ${PROJECT_SOURCE_DIR}/app/res/write_windows_resources.py ${PROJECT_SOURCE_DIR}/app/res/make_images.py
    COMMENT "Drawing the installer's icon"
    VERBATIM)
  add_custom_target(quillvane_installer_icon ALL DEPENDS ${icon_dir}/quillvane.ico)
  set(QUILLVANE_WINDOWS_ICON ${icon_dir}/quillvane.ico)
endif()
set(CPACK_NSIS_DEFINES "${nsis_defines}")
# (NSIS.template.in reads it by name: CPack's handing on of
# CPACK_NSIS_DEFINES does not keep quotation marks.)
set(CPACK_QUILLVANE_ICON "${QUILLVANE_WINDOWS_ICON}")
