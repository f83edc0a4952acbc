#include "engine/vbscript_words.h"

#include <array>
#include <cstring>
#include <vector>

namespace quillvane {

namespace {

struct Entry {
    std::string_view lower;
    VbWord word;
};

constexpr std::array kWords = std::to_array<Entry>({
    {"dim", VbWord::kDim},
    {"option", VbWord::kOption},
    {"explicit", VbWord::kExplicit},
    {"rem", VbWord::kRem},
    {"response", VbWord::kResponse},
    {"write", VbWord::kWrite},
    {"vbcrlf", VbWord::kVbCrLf},
    {"vbnewline", VbWord::kVbNewLine},
    {"vbcr", VbWord::kVbCr},
    {"vblf", VbWord::kVbLf},
    {"vbtab", VbWord::kVbTab},
    {"vbnullstring", VbWord::kVbNullString},
    {"chr", VbWord::kChr},
    {"chrw", VbWord::kChrW},
    // Keywords and the page's objects: never names of string variables.
    {"and", VbWord::kReserved},       {"byref", VbWord::kReserved},
    {"byval", VbWord::kReserved},     {"call", VbWord::kReserved},
    {"case", VbWord::kReserved},      {"class", VbWord::kReserved},
    {"const", VbWord::kReserved},     {"do", VbWord::kReserved},
    {"each", VbWord::kReserved},      {"else", VbWord::kReserved},
    {"elseif", VbWord::kReserved},    {"empty", VbWord::kReserved},
    {"end", VbWord::kReserved},       {"eqv", VbWord::kReserved},
    {"erase", VbWord::kReserved},     {"error", VbWord::kReserved},
    {"exit", VbWord::kReserved},      {"false", VbWord::kReserved},
    {"for", VbWord::kReserved},       {"function", VbWord::kReserved},
    {"get", VbWord::kReserved},       {"goto", VbWord::kReserved},
    {"if", VbWord::kReserved},        {"imp", VbWord::kReserved},
    {"in", VbWord::kReserved},        {"is", VbWord::kReserved},
    {"let", VbWord::kReserved},       {"like", VbWord::kReserved},
    {"loop", VbWord::kReserved},      {"me", VbWord::kReserved},
    {"mod", VbWord::kReserved},       {"new", VbWord::kReserved},
    {"next", VbWord::kReserved},      {"not", VbWord::kReserved},
    {"nothing", VbWord::kReserved},   {"null", VbWord::kReserved},
    {"on", VbWord::kReserved},        {"optional", VbWord::kReserved},
    {"or", VbWord::kReserved},        {"preserve", VbWord::kReserved},
    {"private", VbWord::kReserved},   {"property", VbWord::kReserved},
    {"public", VbWord::kReserved},    {"randomize", VbWord::kReserved},
    {"redim", VbWord::kReserved},     {"resume", VbWord::kReserved},
    {"select", VbWord::kReserved},    {"set", VbWord::kReserved},
    {"step", VbWord::kReserved},      {"stop", VbWord::kReserved},
    {"sub", VbWord::kReserved},       {"then", VbWord::kReserved},
    {"to", VbWord::kReserved},        {"true", VbWord::kReserved},
    {"until", VbWord::kReserved},     {"wend", VbWord::kReserved},
    {"while", VbWord::kReserved},     {"with", VbWord::kReserved},
    {"xor", VbWord::kReserved},       {"server", VbWord::kReserved},
    {"request", VbWord::kReserved},   {"session", VbWord::kReserved},
    {"application", VbWord::kReserved},
});

constexpr std::size_t kLongestWord = 12;  // "vbnullstring"

constexpr char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

VbWord ClassifyWord(std::string_view name) {
    if (name.size() < 2 || name.size() > kLongestWord) return VbWord::kNone;
    char lower[kLongestWord];
    for (std::size_t i = 0; i < name.size(); ++i) lower[i] = Lower(name[i]);
    // The words by length, so that a name is compared with a handful of them.
    static const std::array<std::vector<Entry>, kLongestWord + 1> by_length = [] {
        std::array<std::vector<Entry>, kLongestWord + 1> table;
        for (const Entry& e : kWords) table[e.lower.size()].push_back(e);
        return table;
    }();
    for (const Entry& e : by_length[name.size()]) {
        if (e.lower[0] == lower[0] && std::memcmp(e.lower.data(), lower, name.size()) == 0) {
            return e.word;
        }
    }
    return VbWord::kNone;
}

}  // namespace quillvane
