// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/resource_registry.h"

#include <cstdio>

namespace afx {

// Holds the program's single set of resource tables, created on first use, and looks up images and
// strings in it by id; lookups go through find, so an unknown id adds no entry.
Resources& ProgramResources() {
    static Resources resources;
    return resources;
}

XpmSize SizeOfXpm(XpmImage image) {
    XpmSize size;
    if (image == nullptr || image[0] == nullptr ||
        std::sscanf(image[0], "%d %d", &size.width, &size.height) != 2) {
        // Not `size`, because sscanf may have stored a width before failing on the height.
        return {};
    }
    return size;
}

XpmImage IconImage(int id, int size) {
    const auto& icons = ProgramResources().icons;
    auto it = icons.find(id);
    // Rejecting an empty group here is what makes front() below valid.
    if (it == icons.end() || it->second.empty()) return nullptr;
    for (XpmImage image : it->second) {
        const XpmSize s = SizeOfXpm(image);
        if (s.width == size && s.height == size) return image;
    }
    return it->second.front();
}

XpmImage BitmapImage(int id) {
    const auto& bitmaps = ProgramResources().bitmaps;
    auto it = bitmaps.find(id);
    return it == bitmaps.end() ? nullptr : it->second;
}

bool LoadString(int id, std::string* text) {
    const auto& strings = ProgramResources().strings;
    auto it = strings.find(id);
    // An empty string counts as missing, and `*text` then keeps its old value.
    if (it == strings.end() || it->second.empty()) return false;
    *text = it->second;
    return true;
}

}  // namespace afx
