// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/reverse_include_reader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "cli/byte_io.h"
#include "cli/quoting.h"
#include "cli/reverse_command.h"
#include "cli/system.h"
#include "engine/common/text_ops.h"

namespace quillvane::cli {

namespace {

// The folder part of `path` with its separator, or "" for a bare file name.
// Where the system takes '\\' for a separator, so does this.
std::string FolderOf(std::string_view path) {
    const std::size_t slash = path.find_last_of(BackslashSeparatesFolders() ? "/\\" : "/");
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// `folder` and `path` as one path, unless `folder` ends with a separator
// with one between them: the one `folder` itself uses, else the system's.
std::string Joined(const std::string& folder, std::string_view path) {
    const std::size_t last = folder.find_last_of(BackslashSeparatesFolders() ? "/\\" : "/");
    const char separator = last != std::string::npos ? folder[last] : BackslashSeparatesFolders() ? '\\' : '/';
    const bool separated = last != std::string::npos && last + 1 == folder.size();
    return separated ? folder + std::string(path) : folder + separator + std::string(path);
}

IncludedFile Failure(std::string error) {
    IncludedFile file;
    file.error = std::move(error);
    return file;
}

// True when `path` is `folder` or inside it (both canonical, with '/').
bool IsInside(const std::string& path, const std::string& folder) {
    if (folder.ends_with('/')) return path.starts_with(folder);  // "/" or "C:/"
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              path[folder.size()] == '/');
}

// A path named in UTF-8, on every system.
std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::filesystem::file_type TypeOf(const std::string& name) {
    std::error_code error;
    return std::filesystem::status(PathOf(name), error).type();
}

}  // namespace

std::string CanonicalPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(PathOf(path), error);
    if (error) return std::string();
    const std::u8string text = canonical.generic_u8string();
    return std::string(text.begin(), text.end());
}

FileIncludeReader::Given FileIncludeReader::Of(std::string_view name) const {
    const auto found = given_.find(name);
    return found != given_.end() ? found->second : Given{std::string(name), FolderOf(name)};
}

IncludedFile FileIncludeReader::Read(std::string_view including, bool virtual_path, std::string_view path) {
    // Pages written on Windows separate folders with '\\'. The file is
    // opened with '/'; messages show the path as the page wrote it.
    std::string relative(path);
    for (char& c : relative) {
        if (c == '\\') c = '/';
    }
    // The page's own folders, as it wrote them.
    const std::size_t last = path.find_last_of("/\\");
    const std::string_view path_folder = path.substr(0, last == std::string_view::npos ? 0 : last + 1);
    std::string name;
    std::string shown;
    std::string shown_folder;
    if (virtual_path && relative.starts_with('/')) {
        if (root_.empty()) return Failure("a virtual path from the site's root needs --root DIR");
        const std::size_t first = relative.find_first_not_of('/');
        const std::size_t inside = first == std::string::npos ? path.size() : first;
        name = root_ + (root_.ends_with('/') ? "" : "/") + relative.substr(inside);
        shown = Joined(root_, path.substr(inside));
        shown_folder = Joined(root_, path_folder.substr(std::min(inside, path_folder.size())));
    } else if (relative.starts_with('/')) {
        return Failure("file= takes a path relative to the including file, not " + Quoted(path));
    } else {
        const Given outer = Of(including);
        name = FolderOf(outer.opened) + relative;
        shown = outer.shown_folder + std::string(path);
        shown_folder = outer.shown_folder + std::string(path_folder);
    }
    given_[shown] = Given{name, shown_folder};

    // Asked before opening, so that a FIFO or a device is never opened; a
    // file that is not there is opened all the same, for the system's words.
    const std::filesystem::file_type type = TypeOf(name);
    if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found &&
        type != std::filesystem::file_type::none) {
        return Failure(Quoted(shown) + ": not a regular file");
    }
    int open_error = 0;
    const int fd = OpenForReading(name, open_error);
    if (fd < 0) return Failure(Quoted(shown) + ": " + ErrorText(open_error));
    IncludedFile file;
    file.name = shown;
    file.key = CanonicalPath(name);
    if (!root_.empty()) {
        // With a root, no include is read from outside it (as a server never
        // reads beyond its site).
        const std::string root = CanonicalPath(root_);
        if (root.empty() || !IsInside(file.key, root)) {
            CloseDescriptor(fd);
            return Failure(Quoted(shown) + ": outside the site's root " + Quoted(root_));
        }
    }
    const int error = ReadUpTo(fd, kReverseInputLimit + 1, file.bytes);
    CloseDescriptor(fd);
    if (error != 0) return Failure(Quoted(shown) + ": " + ErrorText(error));
    if (file.bytes.size() > kReverseInputLimit) {
        return Failure(Quoted(shown) + ": over " + GroupThousands(kReverseInputLimit) + " bytes, the most --reverse takes");
    }
    file.ok = true;
    return file;
}

}  // namespace quillvane::cli
