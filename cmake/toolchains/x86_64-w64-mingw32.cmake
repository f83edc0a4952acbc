# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling the Windows programs with Debian's mingw-w64 (x86_64). The
# -posix compilers give std::thread and friends; everything is linked
# statically, so an .exe needs no DLL beyond those Windows itself has.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QUILLVANE_MINGW_TRIPLE x86_64-w64-mingw32)

include(${CMAKE_CURRENT_LIST_DIR}/mingw_common.cmake)
