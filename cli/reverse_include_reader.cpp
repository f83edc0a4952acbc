// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/reverse_include_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "cli/byte_io.h"
#include "cli/quoting.h"
#include "cli/reverse_command.h"

namespace quillvane::cli {

namespace {

// The folder part of `path` with its '/', or "" for a bare file name.
std::string FolderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

IncludedFile Failure(std::string error) {
    IncludedFile file;
    file.error = std::move(error);
    return file;
}

// True when `path` is `folder` or inside it (both canonical).
bool IsInside(const std::string& path, const std::string& folder) {
    if (folder == "/") return true;
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              path[folder.size()] == '/');
}

}  // namespace

std::string CanonicalPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) == nullptr ? std::string() : std::string(resolved);
}

IncludedFile FileIncludeReader::Read(std::string_view including, bool virtual_path, std::string_view path) {
    // Pages written on Windows separate folders with '\'.
    std::string relative(path);
    for (char& c : relative) {
        if (c == '\\') c = '/';
    }
    std::string name;
    if (virtual_path && relative.starts_with('/')) {
        if (root_.empty()) return Failure("a virtual path from the site's root needs --root DIR");
        const std::size_t first = relative.find_first_not_of('/');
        const std::string inside = first == std::string::npos ? std::string() : relative.substr(first);
        name = root_ + (root_.ends_with('/') ? "" : "/") + inside;
    } else if (relative.starts_with('/')) {
        return Failure("file= takes a path relative to the including file, not " + Quoted(relative));
    } else {
        name = FolderOf(including) + relative;
    }

    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Failure(Quoted(name) + ": " + std::strerror(errno));
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return Failure(Quoted(name) + ": not a regular file");
    }
    IncludedFile file;
    file.name = name;
    file.key = CanonicalPath(name);
    if (virtual_path && relative.starts_with('/')) {
        const std::string root = CanonicalPath(root_);
        if (root.empty() || !IsInside(file.key, root)) {
            close(fd);
            return Failure(Quoted(name) + ": outside the site's root " + Quoted(root_));
        }
    }
    const int error = ReadUpTo(fd, kReverseInputLimit + 1, file.bytes);
    close(fd);
    if (error != 0) return Failure(Quoted(name) + ": " + std::strerror(error));
    if (file.bytes.size() > kReverseInputLimit) {
        return Failure(Quoted(name) + ": over 2,000,000 bytes, the most --reverse takes");
    }
    file.ok = true;
    return file;
}

}  // namespace quillvane::cli
