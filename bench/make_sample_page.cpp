// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the benchmark pages to files so that the command-line tool can be
// measured on the same bytes: the sample page, the same page as one line,
// and (optionally) the dense page and its one-line form.
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/dense_page.h"
#include "bench/sample_page.h"

namespace {

bool WriteFile(const char* path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "make_sample_page: cannot write '%s'\n", path);
        return false;
    }
    std::printf("%s: %zu bytes\n", path, bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr,
                     "Usage: make_sample_page MULTI_LINE_FILE ONE_LINE_FILE "
                     "[DENSE_FILE DENSE_ONE_LINE_FILE]\n");
        return 2;
    }
    const std::string page = quillvane::bench::MakeSamplePage();
    if (!WriteFile(argv[1], page) || !WriteFile(argv[2], quillvane::bench::ToOneLine(page))) {
        return 1;
    }
    if (argc == 5) {
        const std::string dense = quillvane::bench::MakeDensePage();
        if (!WriteFile(argv[3], dense) || !WriteFile(argv[4], quillvane::bench::ToOneLine(dense))) {
            return 1;
        }
    }
    return 0;
}
