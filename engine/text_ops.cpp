#include "engine/text_ops.h"

#include <cstring>

namespace quillvane {

std::size_t ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return 0;
    std::size_t hit = text.find(from.data(), 0, from.size());
    if (hit == std::string::npos) return 0;

    // Copy the stretches between occurrences into a new text, joined by `to`.
    std::string result;
    result.reserve(to.size() > from.size() ? text.size() + text.size() / 8 + to.size()
                                           : text.size());
    std::size_t done = 0;
    std::size_t count = 0;
    while (hit != std::string::npos) {
        result.append(text, done, hit - done);
        result.append(to);
        done = hit + from.size();
        ++count;
        hit = text.find(from.data(), done, from.size());
    }
    result.append(text, done, std::string::npos);
    text.swap(result);
    return count;
}

void RemoveAll(std::string& text, char byte) {
    char* const begin = text.data();
    char* const end = begin + text.size();
    char* hit = static_cast<char*>(std::memchr(begin, byte, text.size()));
    if (hit == nullptr) return;
    // Slide each stretch between occurrences down over the removed bytes.
    char* out = hit;
    const char* in = hit + 1;
    while (in < end) {
        const char* next = static_cast<const char*>(std::memchr(in, byte, end - in));
        const char* stop = next ? next : end;
        std::memmove(out, in, stop - in);
        out += stop - in;
        in = stop + 1;
    }
    text.resize(out - begin);
}

void TrimLeft(std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && IsTrimByte(static_cast<unsigned char>(text[i]))) ++i;
    text.erase(0, i);
}

void TrimRight(std::string& text) {
    std::size_t n = text.size();
    while (n > 0 && IsTrimByte(static_cast<unsigned char>(text[n - 1]))) --n;
    text.resize(n);
}

void RemoveSpacesBetweenTags(std::string& text, std::size_t max_run) {
    // Removing a run leaves "><" behind, which holds no space, so no run ever
    // grows or appears: each maximal run is judged once, on its own.
    char* const begin = text.data();
    char* const end = begin + text.size();
    char* out = begin;
    const char* in = begin;
    while (in < end) {
        const char* gt = static_cast<const char*>(std::memchr(in, '>', end - in));
        if (gt == nullptr) break;
        const char* run_end = gt + 1;
        while (run_end < end && *run_end == ' ') ++run_end;
        const std::size_t run = run_end - (gt + 1);
        const bool remove = run >= 1 && run <= max_run && run_end < end && *run_end == '<';
        const char* keep_end = remove ? gt + 1 : run_end;
        if (out != in) std::memmove(out, in, keep_end - in);
        out += keep_end - in;
        in = run_end;
    }
    if (out != in) std::memmove(out, in, end - in);
    out += end - in;
    text.resize(out - begin);
}

int FindOneOf(std::string_view text, std::string_view set) {
    const std::size_t at = text.find_first_of(set);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

void MakeLower(std::string& text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

}  // namespace quillvane
