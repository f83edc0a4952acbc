// Writes the benchmark page, and the same page as one line, to two files so
// that the command-line tool can be measured on the same bytes.
#include <cstdio>
#include <fstream>
#include <string>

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
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Usage: make_sample_page MULTI_LINE_FILE ONE_LINE_FILE\n");
        return 2;
    }
    const std::string page = quillvane::bench::MakeSamplePage();
    const std::string line = quillvane::bench::ToOneLine(page);
    if (!WriteFile(argv[1], page) || !WriteFile(argv[2], line)) return 1;
    std::printf("%s: %zu bytes\n%s: %zu bytes\n", argv[1], page.size(), argv[2], line.size());
    return 0;
}
