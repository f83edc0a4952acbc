// SPDX-License-Identifier: GPL-3.0-or-later
// The package's way back with includes. The package's caller reads the files
// a page includes through a function of its own, which may be asynchronous;
// the engine asks for them in the middle of a call, where nothing can wait.
// So the way back runs with the files read so far (a table filled through
// qv_files_add before the call): an include not in the table is refused, and
// the result names it as pending. The caller reads it, adds it and runs the
// way back again, until no include is pending. Each run adds one file, and
// the engine refuses a cycle of includes, so the runs are bounded by the
// number of files the page includes.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/reverse/reverse.h"
#include "engine/reverse/reverse_includes.h"

namespace {

std::string_view Bytes(const char* data, std::size_t size) {
    return size == 0 ? std::string_view() : std::string_view(data, size);
}

using Request = std::tuple<std::string, bool, std::string>;  // including, virtual, path

class TableReader : public quillvane::IncludeReader {
public:
    std::map<Request, quillvane::IncludedFile> files;
    bool pending = false;
    Request pending_request;

    quillvane::IncludedFile Read(std::string_view including, bool virtual_path, std::string_view path) override {
        Request request{std::string(including), virtual_path, std::string(path)};
        auto found = files.find(request);
        if (found != files.end()) return found->second;
        if (!pending) {
            pending = true;
            pending_request = std::move(request);
        }
        quillvane::IncludedFile missing;
        missing.error = "not read yet";
        return missing;
    }
};

struct Result {
    quillvane::ReverseResult reverse;
    bool pending = false;
    Request request;
};

TableReader g_reader;
Result g_result;

}  // namespace

extern "C" {

void qv_files_clear() { g_reader.files.clear(); }

// Adds the answer to one request: the file (ok 1, its name, key and bytes)
// or why it cannot be read (ok 0, `bytes` holding the message).
void qv_files_add(const char* including, std::size_t including_size, int virtual_path, const char* path,
                  std::size_t path_size, int ok, const char* name, std::size_t name_size, const char* key,
                  std::size_t key_size, const char* bytes, std::size_t bytes_size) {
    quillvane::IncludedFile file;
    file.ok = ok != 0;
    file.name = std::string(Bytes(name, name_size));
    file.key = std::string(Bytes(key, key_size));
    (file.ok ? file.bytes : file.error) = std::string(Bytes(bytes, bytes_size));
    g_reader.files[Request{std::string(Bytes(including, including_size)), virtual_path != 0,
                           std::string(Bytes(path, path_size))}] = std::move(file);
}

// The way back on `source`. `use_reader` 0: includes are refused by name, as
// without a reader; 1: they come from the table above. `variable` is read
// when `use_variable` is 1. Returns 1 when the code was read, 0 when it was
// refused; a refusal with qv_rev_pending() set asks for a file.
int qv_reverse_with(const char* source, std::size_t source_size, int use_variable, const char* variable,
                    std::size_t variable_size, int use_reader, const char* name, std::size_t name_size,
                    const char* key, std::size_t key_size, int allow_parent_paths, const char* parent_option,
                    std::size_t parent_option_size) {
    quillvane::ReverseOptions options;
    if (use_variable != 0) options.variable_name = Bytes(variable, variable_size);
    options.includes = use_reader != 0 ? &g_reader : nullptr;
    options.source_name = Bytes(name, name_size);
    options.source_key = Bytes(key, key_size);
    options.allow_parent_paths = allow_parent_paths != 0;
    options.parent_paths_option = Bytes(parent_option, parent_option_size);
    g_reader.pending = false;
    g_result = Result{};
    g_result.reverse = quillvane::ReverseAsp(Bytes(source, source_size), options);
    if (!g_result.reverse.ok && g_reader.pending) {
        g_result.pending = true;
        g_result.request = g_reader.pending_request;
    }
    return g_result.reverse.ok ? 1 : 0;
}

const char* qv_rev_bytes() { return g_result.reverse.bytes.data(); }
std::size_t qv_rev_bytes_size() { return g_result.reverse.bytes.size(); }
const char* qv_rev_message() { return g_result.reverse.message.data(); }
std::size_t qv_rev_message_size() { return g_result.reverse.message.size(); }
const char* qv_rev_file() { return g_result.reverse.file.data(); }
std::size_t qv_rev_file_size() { return g_result.reverse.file.size(); }
int qv_rev_line() { return g_result.reverse.line; }
int qv_rev_column() { return g_result.reverse.column; }
int qv_rev_pending() { return g_result.pending ? 1 : 0; }
const char* qv_rev_including() { return std::get<0>(g_result.request).data(); }
std::size_t qv_rev_including_size() { return std::get<0>(g_result.request).size(); }
int qv_rev_virtual() { return std::get<1>(g_result.request) ? 1 : 0; }
const char* qv_rev_path() { return std::get<2>(g_result.request).data(); }
std::size_t qv_rev_path_size() { return std::get<2>(g_result.request).size(); }

}  // extern "C"
