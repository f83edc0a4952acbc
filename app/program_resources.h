// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own resources and identity: the application icon and the
// logo (compiled in from the XPM images in app/res/) and the tool-tip texts,
// all registered here and nowhere else; and the version information given to
// the toolkit.
#pragma once

// The desktop entry's id (data/<id>.desktop), which also names the program to
// the desktop when it runs.
inline constexpr const char* kDesktopEntryId = "io.github.quillvane.Quillvane";

// Registers the icon IDR_MAINFRAME (a 32 x 32 and a 16 x 16 image), the
// bitmap IDB_LOGO and the string table (the converter's tool tips) with the
// window layer. Call before a window is created.
void RegisterProgramResources();

// Gives the window system the program's version, organisation and desktop
// entry.
// The application's name is left alone: it stays the program file's name,
// which is the title of the class library's own message boxes.
void DescribeApplication();
