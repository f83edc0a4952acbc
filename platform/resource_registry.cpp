// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/resource_registry.h"

namespace afx {

Resources& ProgramResources() {
    static Resources resources;
    return resources;
}

QPixmap LoadBitmap(int id) {
    const auto& bitmaps = ProgramResources().bitmaps;
    auto it = bitmaps.find(id);
    return it == bitmaps.end() ? QPixmap() : QPixmap(it->second);
}

QIcon LoadIcon(int id) {
    const auto& icons = ProgramResources().icons;
    auto it = icons.find(id);
    QIcon icon;
    if (it == icons.end() || it->second.empty()) return icon;
    // The image of the standard icon size, or else the group's first.
    QPixmap chosen(it->second.front());
    for (XpmImage image : it->second) {
        QPixmap pixmap(image);
        if (pixmap.width() == kStandardIconSize && pixmap.height() == kStandardIconSize) {
            chosen = pixmap;
            break;
        }
    }
    icon.addPixmap(chosen);
    return icon;
}

bool LoadString(int id, std::string* text) {
    const auto& strings = ProgramResources().strings;
    auto it = strings.find(id);
    if (it == strings.end() || it->second.empty()) return false;
    *text = it->second;
    return true;
}

}  // namespace afx
