# SPDX-License-Identifier: GPL-3.0-or-later
# The version information as a header generated from the project's VERSION:
# <build>/generated/quillvane/version.h, used through the INTERFACE target
# quillvane_version (#include "quillvane/version.h").
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${PROJECT_BINARY_DIR}/generated/quillvane/version.h @ONLY)
add_library(quillvane_version INTERFACE)
target_include_directories(quillvane_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
target_compile_features(quillvane_version INTERFACE cxx_std_20)
