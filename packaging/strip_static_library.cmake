# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on its staging tree before it builds the packages: strips the
# debugging data from the engine's static library as Debian's dh_strip does
# (CPACK_STRIP_FILES strips programs only), leaving its symbols for the
# linker. Found by name, like drop_license_text.cmake.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*.a")
list(FILTER staged INCLUDE REGEX "/libquillvane_engine\\.a$")
if(NOT staged)
  message(FATAL_ERROR "no libquillvane_engine.a under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
find_program(QUILLVANE_STRIP NAMES strip REQUIRED)
foreach(archive IN LISTS staged)
  execute_process(COMMAND ${QUILLVANE_STRIP} --strip-debug --remove-section=.comment
                          --remove-section=.note --enable-deterministic-archives ${archive}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
