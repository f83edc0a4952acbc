# SPDX-License-Identifier: GPL-3.0-or-later
# The project's four-number version in the semver form npm and VS Code take:
# MAJOR.MINOR.(PATCH * 100 + TWEAK), so 1.0.0.1 is 1.0.1 and 1.2.3.4 would be
# 1.2.304 (a tweak stays under 100). Sets OUT to it.
function(quillvane_semver out version)
  string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\.([0-9]+)(\\.([0-9]+))?$" matched "${version}")
  if(NOT matched)
    message(FATAL_ERROR "not a version of three or four numbers: ${version}")
  endif()
  set(tweak 0)
  if(NOT CMAKE_MATCH_5 STREQUAL "")
    set(tweak ${CMAKE_MATCH_5})
  endif()
  if(tweak GREATER 99)
    message(FATAL_ERROR "the fourth number of ${version} is over 99: it has no semver form")
  endif()
  math(EXPR patch "${CMAKE_MATCH_3} * 100 + ${tweak}")
  set(${out} "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${patch}" PARENT_SCOPE)
endfunction()
