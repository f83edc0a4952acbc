# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the project names its licence in an SPDX line near its
# top: C++ sources and headers, CMake files, shell and Python scripts, and the
# XPM images the program compiles in, and Lua scripts.
# Usage: cmake -DSOURCE_DIR=... -P check_spdx_headers.cmake
# Links are not followed, and build folders are not entered: a Wine prefix in
# one links to the whole file system. Nor are node_modules folders.
cmake_policy(SET CMP0009 NEW)
file(GLOB top_entries RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/* ${SOURCE_DIR}/.ci)
set(candidates "")
foreach(entry IN LISTS top_entries)
  if(entry MATCHES "^(build|\\.git)")
    continue()
  endif()
  if(IS_DIRECTORY ${SOURCE_DIR}/${entry})
    file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR}
      ${SOURCE_DIR}/${entry}/*.cpp ${SOURCE_DIR}/${entry}/*.h ${SOURCE_DIR}/${entry}/*.h.in
      ${SOURCE_DIR}/${entry}/*.sh ${SOURCE_DIR}/${entry}/*.py ${SOURCE_DIR}/${entry}/*.cmake
      ${SOURCE_DIR}/${entry}/*.xpm ${SOURCE_DIR}/${entry}/CMakeLists.txt ${SOURCE_DIR}/${entry}/run
      ${SOURCE_DIR}/${entry}/*.lua)
    list(APPEND candidates ${found})
  elseif(entry MATCHES "(\\.(cpp|h|sh|py|cmake)|^CMakeLists\\.txt)$")
    list(APPEND candidates ${entry})
  endif()
endforeach()
list(FILTER candidates EXCLUDE REGEX "^\\.ci/.+/|^[^.].*/run$|(^|/)node_modules/")
set(missing "")
foreach(file IN LISTS candidates)
  if(file MATCHES "^(build|\\.git)")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} head LIMIT_COUNT 4)
  if(NOT head MATCHES "SPDX-License-Identifier: GPL-3.0-or-later")
    list(APPEND missing ${file})
  endif()
endforeach()
list(LENGTH candidates looked_at)
if(missing)
  list(JOIN missing "\n  " shown)
  message(FATAL_ERROR "no SPDX line in the first lines of:\n  ${shown}")
endif()
message(STATUS "SPDX line present in all ${looked_at} source files")
