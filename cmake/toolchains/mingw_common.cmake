# SPDX-License-Identifier: GPL-3.0-or-later
# What both mingw-w64 toolchains share; each sets CMAKE_SYSTEM_PROCESSOR and
# QUILLVANE_MINGW_TRIPLE, then includes this file.
set(CMAKE_C_COMPILER ${QUILLVANE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUILLVANE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUILLVANE_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QUILLVANE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests and other built programs run through Wine, in a prefix of the
# build's own (see wine_run.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine_run.sh ${CMAKE_BINARY_DIR}/wine-prefix)
