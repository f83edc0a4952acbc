// SPDX-License-Identifier: GPL-3.0-or-later
// quillvane-cli's entry point on Windows: the arguments come as UTF-16
// (wmain) and go on as UTF-8, so that any file name reaches the wide API
// whole, whatever the code page.
#include <string>
#include <vector>

#include "cli/run.h"
#include "platform/win32/text_encoding.h"

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> words;
    words.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i) words.push_back(afx::win32::Utf8FromWide(argv[i]));
    std::vector<char*> args;
    for (std::string& w : words) args.push_back(w.data());
    args.push_back(nullptr);
    return quillvane::cli::RunCommandLine(argc, args.data());
}
