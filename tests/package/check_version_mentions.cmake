# SPDX-License-Identifier: GPL-3.0-or-later
# The version stands in the project() call alone; the files made at build
# time take it from there. README.md is written by hand: every dotted version
# of four numbers in it must be the project's (VERSION), and every release
# file named with a semver version (the npm tarball, the .vsix) its semver form.
#   cmake -DREADME=... -DVERSION=... -P check_version_mentions.cmake
file(STRINGS "${README}" lines REGEX "[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+")
set(problems "")
foreach(line IN LISTS lines)
  string(REGEX MATCHALL "[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+" found "${line}")
  foreach(mention IN LISTS found)
    if(NOT mention STREQUAL "${VERSION}")
      list(APPEND problems "${mention} in: ${line}")
    endif()
  endforeach()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/QuillvaneSemver.cmake)
quillvane_semver(semver "${VERSION}")
file(STRINGS "${README}" lines REGEX "quillvane(-vscode)?-[0-9]+\\.[0-9]+\\.[0-9]+\\.(tgz|vsix)")
foreach(line IN LISTS lines)
  string(REGEX MATCHALL "quillvane(-vscode)?-[0-9]+\\.[0-9]+\\.[0-9]+\\.(tgz|vsix)" found "${line}")
  foreach(mention IN LISTS found)
    string(REGEX REPLACE "^quillvane(-vscode)?-(.*)\\.(tgz|vsix)$" "\\2" named "${mention}")
    if(NOT named STREQUAL semver)
      list(APPEND problems "${mention} (not ${semver}) in: ${line}")
    endif()
  endforeach()
endforeach()
if(problems)
  list(JOIN problems "\n  " listing)
  message(FATAL_ERROR "${README} names another version than ${VERSION}:\n  ${listing}")
endif()
message(STATUS "${README}: every version named is ${VERSION}")
