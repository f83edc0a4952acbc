# SPDX-License-Identifier: GPL-3.0-or-later
# Builds probe PASSING, which must compile, then FAILING, which must fail
# for want of the Qt header it includes (and for nothing else).
foreach(var BUILD_DIR PASSING FAILING)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "seam_probe.cmake needs -D${var}=...")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${PASSING}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PASSING}, the layer's headers alone, does not compile:\n${output}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${FAILING}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "${FAILING} compiled: dialog/ can include a Qt header")
endif()
if(NOT output MATCHES "QWidget")
  message(FATAL_ERROR "${FAILING} failed, but not at its Qt header:\n${output}")
endif()
message(STATUS "dialog/ cannot include <QWidget>, and can include the layer's headers")
