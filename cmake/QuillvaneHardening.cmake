# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening a Debian package is built with (dpkg-buildflags with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all on Debian 12): a stack protector on
# every function with an array or an address taken, the checked variants of
# the copying and formatting functions, a position-independent executable,
# and relocations resolved at start-up and made read-only. CPack packs the
# programs of this build, so they are built so by default; the sanitizer and
# fuzzer builds leave it off (the sanitizers replace those checks with their
# own and do not work with the checked variants), and so do builds for
# Windows, whose linker hardens by default.
#   -DQUILLVANE_HARDENING=OFF  build without
set(quillvane_hardening_default ON)
if(WIN32 OR QUILLVANE_FUZZ OR CMAKE_CXX_FLAGS MATCHES "-fsanitize"
   OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(quillvane_hardening_default OFF)
endif()
option(QUILLVANE_HARDENING "Build with Debian's hardening flags" ${quillvane_hardening_default})

if(QUILLVANE_HARDENING)
  include(CheckPIESupported)
  check_pie_supported(OUTPUT_VARIABLE pie_problem LANGUAGES CXX)
  if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
    message(FATAL_ERROR "QUILLVANE_HARDENING: the linker cannot make a position-independent executable: ${pie_problem}")
  endif()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  # The checked functions need the optimiser; a Debug build would only warn.
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
