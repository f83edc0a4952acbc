// SPDX-License-Identifier: GPL-3.0-or-later
// Included after every header of the engine (see CMakeLists.txt here): the
// build stops if any of them brought in a header of a toolkit or of Windows'
// API, so that the engine stays the same standard C++ for Linux,
// Windows and WebAssembly.
#pragma once

#if defined(_WINDOWS_) || defined(_WINDOWS_H) || defined(_INC_WINDOWS) || defined(_WINDEF_) || \
    defined(_WINBASE_)
#error "an engine header includes <windows.h>"
#endif
#if defined(QT_VERSION) || defined(QT_CORE_LIB)
#error "an engine header includes a Qt header"
#endif
#if defined(__EMSCRIPTEN__) && defined(EMSCRIPTEN_KEEPALIVE)
#error "an engine header includes emscripten.h"
#endif
#ifdef BOOL
#error "BOOL is defined as a macro by an engine header"
#endif
