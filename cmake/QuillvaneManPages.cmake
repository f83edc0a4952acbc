# SPDX-License-Identifier: GPL-3.0-or-later
# quillvane_gzip_man_page(TARGET PAGE): compresses the manual page PAGE (a
# file in the build tree, made at configure or build time) into PAGE.gz when
# it changes, under a target TARGET built by default. gzip -9n, as Debian
# wants it: best compression, no file name or time in the header, so the same
# page always gives the same bytes.
find_program(QUILLVANE_GZIP gzip REQUIRED)

function(quillvane_gzip_man_page target page)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${QUILLVANE_GZIP} -9nkf ${page}
    DEPENDS ${page}
    COMMENT "Compressing the manual page ${page}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${page}.gz)
endfunction()
