// SPDX-License-Identifier: GPL-3.0-or-later
// How the reverse engine asks for the files a page includes
// (<!--#include file="..."--> and virtual="..."): through a reader its caller
// gives, so that the engine itself reads no file. Without a reader an
// include is refused.
#pragma once

#include <string>
#include <string_view>

namespace quillvane {

struct IncludedFile {
    bool ok = false;
    std::string name;   // as messages show it (a path the user can open)
    std::string key;    // the same for every name of the same file (for cycles)
    std::string bytes;  // the file's content, when ok
    std::string error;  // why it cannot be read, when not ok
};

class IncludeReader {
public:
    virtual ~IncludeReader() = default;
    // The file that `path` (as written in the directive, between its quotes)
    // names, included by the file called `including` (a name this reader
    // gave, or the source's own name).
    virtual IncludedFile Read(std::string_view including, bool virtual_path, std::string_view path) = 0;
};

}  // namespace quillvane
