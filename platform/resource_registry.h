// SPDX-License-Identifier: GPL-3.0-or-later
// The registry of the program's resources by id, which the program fills once
// at start-up from its static tables: images in XPM form (text a person can
// edit, compiled in), icons made of one image per size, and a string table.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <QIcon>
#include <QPixmap>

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

// An empty pixmap / icon when the id is unknown. An icon is loaded at the
// standard icon size: the one image of the group that has that size.
QPixmap LoadBitmap(int id);
QIcon LoadIcon(int id);
// TRUE-like: true when a non-empty string of that id exists.
bool LoadString(int id, std::string* text);

}  // namespace afx
