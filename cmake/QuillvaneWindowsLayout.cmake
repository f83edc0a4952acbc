# SPDX-License-Identifier: GPL-3.0-or-later
# On Windows a program's files lie in one folder: the programs, their help
# page and the read-me side by side at the top of the install folder (the
# zip's folder, or %LOCALAPPDATA%\Programs\Quillvane), as a Windows user
# expects and as F1 looks for the help page. Included before GNUInstallDirs,
# whose bin folder this replaces.
if(WIN32)
  set(CMAKE_INSTALL_BINDIR . CACHE PATH "Programs, their help page and the read-me (the install folder itself)")
endif()
