// SPDX-License-Identifier: GPL-3.0-or-later
// The registry of the program's resources by id, which the program fills once
// at start-up from its static tables: images in XPM form (text a person can
// edit, compiled in), icons made of one image per size, and a string table.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/window_system.h"  // LoadIcon, LoadBitmap: handles made from these tables

namespace afx {

using XpmImage = const char* const*;

struct Resources {
    std::map<int, XpmImage> bitmaps;
    std::map<int, std::vector<XpmImage>> icons;
    std::map<int, std::string> strings;
};

Resources& ProgramResources();

// The system's standard icon size, in pixels.
inline constexpr int kStandardIconSize = 32;

// The images of icon `id` and bitmap `id`, for the backends' LoadIcon and
// LoadBitmap; null / empty when the id is unknown. The icon's image is the
// one of the standard size (`size` pixels wide, as its XPM header says), or
// else the group's first.
XpmImage IconImage(int id, int size = kStandardIconSize);
XpmImage BitmapImage(int id);
// The width and height an XPM image's header gives; {0, 0} when unreadable.
struct XpmSize {
    int width = 0;
    int height = 0;
};
XpmSize SizeOfXpm(XpmImage image);
// TRUE-like: true when a non-empty string of that id exists.
bool LoadString(int id, std::string* text);

}  // namespace afx
