# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the project names its licence in an SPDX line near its
# top: C++ sources and headers, CMake files, shell and Python scripts, and the
# XPM images the program compiles in.
# Usage: cmake -DSOURCE_DIR=... -P check_spdx_headers.cmake
file(GLOB_RECURSE candidates RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.h.in ${SOURCE_DIR}/*.sh
  ${SOURCE_DIR}/*.py ${SOURCE_DIR}/*.cmake ${SOURCE_DIR}/*.xpm
  ${SOURCE_DIR}/CMakeLists.txt ${SOURCE_DIR}/*/CMakeLists.txt ${SOURCE_DIR}/.ci/run)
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
