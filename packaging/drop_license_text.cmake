# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on its staging tree before it builds the packages: removes the
# licence's full text from the documentation, where a Debian package keeps
# only the copyright file (the GPL's text is in /usr/share/common-licenses).
# The tree holds a folder per package (component) or none.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
list(FILTER staged INCLUDE REGEX "/share/doc/quillvane/LICENSE$")
if(NOT staged)
  message(FATAL_ERROR "no share/doc/quillvane/LICENSE under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
file(REMOVE ${staged})
