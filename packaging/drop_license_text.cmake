# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on its staging tree before it builds the package: removes the
# licence's full text from the documentation, where a Debian package keeps
# only the copyright file (the GPL's text is in /usr/share/common-licenses).
file(GLOB_RECURSE license_texts "${CPACK_TEMPORARY_DIRECTORY}/*/share/doc/quillvane/LICENSE")
if(NOT license_texts)
  message(FATAL_ERROR "no share/doc/quillvane/LICENSE under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
file(REMOVE ${license_texts})
