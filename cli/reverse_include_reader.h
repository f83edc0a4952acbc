// SPDX-License-Identifier: GPL-3.0-or-later
// The files a page read by quillvane-cli --reverse includes, read from disk
// as a web server reads them: file= relative to the including file's folder,
// virtual= from the site's root (--root DIR) when it begins with '/', else
// like file=. Only regular files are read, each at most as much as --reverse
// takes; a virtual path must stay inside the root.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/reverse/reverse_includes.h"

namespace quillvane::cli {

class FileIncludeReader : public IncludeReader {
public:
    // `root`: the folder virtual paths start from, or empty for none.
    explicit FileIncludeReader(std::string root) : root_(std::move(root)) {}

    IncludedFile Read(std::string_view including, bool virtual_path, std::string_view path) override;

private:
    // A name given out shows the include's path as the page wrote it; the
    // file is opened with '/' between its folders. Each name's path to
    // open, and its folder as shown, for the includes it holds in turn.
    struct Given {
        std::string opened;
        std::string shown_folder;
    };
    Given Of(std::string_view name) const;

    std::string root_;
    std::map<std::string, Given, std::less<>> given_;
};

// The canonical path of an existing file (its identity for cycles), or "".
std::string CanonicalPath(const std::string& path);

}  // namespace quillvane::cli
