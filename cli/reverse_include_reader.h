// SPDX-License-Identifier: GPL-3.0-or-later
// The files a page read by quillvane-cli --reverse includes, read from disk
// as a web server reads them: file= relative to the including file's folder,
// virtual= from the site's root (--root DIR) when it begins with '/', else
// like file=. Only regular files are read, each at most as much as --reverse
// takes; a virtual path must stay inside the root.
#pragma once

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
    std::string root_;
};

// The canonical path of an existing file (its identity for cycles), or "".
std::string CanonicalPath(const std::string& path);

}  // namespace quillvane::cli
