// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/vbscript_words.h"

#include <array>
#include <bit>
#include <cstring>
#include <cstdint>

namespace quillvane {

namespace {

struct Entry {
    std::string_view lower;
    VbWord word;
};

// Entries must be lower case, 2 to kLongestWord bytes long and free of '_', or ClassifyWord could
// not find them. If a word were listed twice, the earlier entry would win, because the later one
// lands further along the probe path.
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

// Must grow with any longer word added to the list. It may not pass 16, the most bytes a Key can
// hold.
constexpr std::size_t kLongestWord = 12;  // "vbnullstring"

// Changes A to Z only, unlike setting bit 5, so it suits text that holds bytes other than letters,
// digits and '_'.
constexpr char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A name of 2 to 16 bytes packed into two words, letters lower-cased, so
// that a comparison with a word is two integer comparisons. Only for names
// the scanner read (letters, digits, '_'): setting bit 5 lower-cases a letter
// and leaves a digit as it is; it turns '_' into DEL, which no word holds.
struct Key {
    // The first byte of the name is the lowest byte of low, and bytes 9 to 16 go to high the same
    // way. Unused bytes are zero: "dim" gives low 0x6D6964 and high 0.
    uint64_t low = 0;
    uint64_t high = 0;
    std::size_t size = 0;
    bool operator==(const Key&) const = default;
};

// Copies through memcpy because a name can start at any address; reading through a cast pointer
// would break the alignment and aliasing rules.
template <typename Word>
Word Load(const char* at) {
    Word word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The first `size` bytes (1 to 8) at `at` as a little-endian word, from two
// loads that overlap in the middle (the overlapping bytes are the same, so
// or-ing them is harmless).
uint64_t Pack(const char* at, std::size_t size) {
    if (size >= 4) {
        // For the five bytes of "write", first holds "writ" and last holds "rite"; shifted up by 8
        // bits, last adds the final e, and the three shared letters coincide. With 8 bytes the
        // halves just meet.
        const uint64_t first = Load<uint32_t>(at);
        const uint64_t last = Load<uint32_t>(at + size - 4);
        return first | (last << (8 * (size - 4)));
    }
    if (size >= 2) {
        const uint64_t first = Load<uint16_t>(at);
        const uint64_t last = Load<uint16_t>(at + size - 2);
        return first | (last << (8 * (size - 2)));
    }
    return static_cast<unsigned char>(at[0]);
}

// Needs a name of 1 to 16 bytes: an empty one would shift by 64 bits and read a byte that is not
// there. ClassifyWord checks the length first.
Key MakeKey(std::string_view name) {
    Key key;
    key.size = name.size();
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kFives = 0x2020202020202020ull;
        if (name.size() <= 8) {
            // The shift trims the mask to the bytes in use. Three letters shift it by 40 bits,
            // leaving 0x202020, so the padding above the name stays zero.
            key.low = Pack(name.data(), name.size()) | (kFives >> (8 * (8 - name.size())));
        } else {
            key.low = Load<uint64_t>(name.data()) | kFives;
            key.high = Pack(name.data() + 8, name.size() - 8) | (kFives >> (8 * (16 - name.size())));
        }
    } else {
        // Builds the same key byte by byte where words are not little-endian; the loop stops at
        // the name's end, so the padding is zero here too.
        unsigned char bytes[16] = {};
        for (std::size_t i = 0; i < name.size(); ++i) bytes[i] = static_cast<unsigned char>(name[i]) | 0x20;
        for (std::size_t i = 0; i < 8; ++i) {
            key.low |= uint64_t{bytes[i]} << (8 * i);
            key.high |= uint64_t{bytes[8 + i]} << (8 * i);
        }
    }
    return key;
}

// An open-addressed table of the words, indexed by a hash of the key.
constexpr std::size_t kSlots = 256;

// The multiplication carries differences upwards, so the top bits are the best mixed. The top
// eight give 0 to 255, exactly the range of kSlots; the shift has to change if the table's size
// does.
std::size_t Slot(const Key& key) {
    const uint64_t mixed = (key.low ^ (key.high * 31) ^ key.size) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(mixed >> 56);
}

// A key and its word mean something only where used is true; an unused slot marks the end of a
// probe.
struct Table {
    Key keys[kSlots];
    VbWord words[kSlots];
    bool used[kSlots] = {};
};

// Built on the first call and kept for the rest of the program. Initialisation of a local static
// is thread-safe in C++, and the table is only read afterwards.
const Table& Words() {
    static const Table table = [] {
        Table t{};
        for (const Entry& e : kWords) {
            const Key key = MakeKey(e.lower);
            // A taken slot sends the word to the next one, wrapping from 255 to 0. The list is far
            // shorter than the table, so a free slot is always found, here and in ClassifyWord.
            std::size_t slot = Slot(key);
            while (t.used[slot]) slot = (slot + 1) % kSlots;
            t.used[slot] = true;
            t.keys[slot] = key;
            t.words[slot] = e.word;
        }
        return t;
    }();
    return table;
}

}  // namespace

// Accepts arbitrary bytes, of any length; those outside A to Z and a to z must match exactly.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// Follows the same probe path as the table's construction: it returns at the first equal key, and
// reaching an unused slot proves that the word is absent.
VbWord ClassifyWord(std::string_view name) {
    // Besides rejecting most long names cheaply, this keeps MakeKey within the lengths it can
    // pack.
    if (name.size() < 2 || name.size() > kLongestWord) return VbWord::kNone;
    const Table& table = Words();
    const Key key = MakeKey(name);
    for (std::size_t slot = Slot(key); table.used[slot]; slot = (slot + 1) % kSlots) {
        if (table.keys[slot] == key) return table.words[slot];
    }
    return VbWord::kNone;
}

}  // namespace quillvane
