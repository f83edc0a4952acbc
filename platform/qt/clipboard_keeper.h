// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the copied code on the X11 clipboard after the program has ended.
//
// On X11 the clipboard is not a store: the program that copied last serves
// the text on request, so it is gone when that program ends, unless a
// clipboard manager takes it over (Qt offers it to one at exit). Where no
// manager runs, the program hands the text at exit to a keeper: the same
// program file started again in a mode of its own, detached from the
// terminal, with no window, serving the text until another program takes
// the clipboard (or the display goes away), then ending.
#pragma once

namespace afx {

// The argument that starts the program as a keeper.
inline constexpr const char* kClipboardKeeperArgument = "--keep-clipboard";

// Called at exit, while the application object still exists: when this
// process owns the X11 clipboard and no clipboard manager will take it,
// starts a keeper with the text and waits (briefly) until the keeper owns
// the clipboard. True when a keeper took the text over.
bool HandClipboardToKeeper();

// The keeper's own run: reads the text from standard input, takes the
// clipboard, tells the program on descriptor 3 that it has, and serves the
// text until the clipboard is taken from it. Returns the exit status.
int RunClipboardKeeper(int argc, char** argv);

}  // namespace afx
