// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/common/vbscript_words.h"

#include "engine/common/ascii.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace quillvane {

namespace {

// Tells whether a name is a word that VBScript or ASP knows, whatever its letter case, and gives
// its VbWord and VbNameKind. The list kWords is turned into a hash table once, on the first
// search; a search packs the name into a Key, hashes it to a slot and compares keys from there
// until it meets a match or an unused slot. Building and searching share MakeKey and Slot, so a
// change to either reaches both. LookUpWord checks the bytes of the name first, while
// LookUpScannedName leaves that to its caller. EqualNoCase stands apart and compares two strings
// directly.
struct Entry {
    std::string_view lower;
    // kNone marks a word that is listed for its kind alone: "mod" is reserved but has no VbWord of
    // its own. The two values are independent, so "error" has a VbWord although its kind is kFree.
    VbWord word;
    VbNameKind kind;
};

// The order of the entries does not matter, since each is placed by its hash. A new entry has to
// be 2 to kLongestWord bytes long: LookUpScannedName turns other lengths away before it searches,
// and MakeKey cannot pack more. Of two entries with the same spelling the first would win, because
// a search stops at the first equal key.
constexpr std::array kWords = std::to_array<Entry>({
    // The reserved words.
    {"and", VbWord::kNone, VbNameKind::kReserved},
    {"as", VbWord::kNone, VbNameKind::kReserved},
    {"boolean", VbWord::kNone, VbNameKind::kReserved},
    {"byref", VbWord::kNone, VbNameKind::kReserved},
    {"byte", VbWord::kNone, VbNameKind::kReserved},
    {"byval", VbWord::kNone, VbNameKind::kReserved},
    {"call", VbWord::kCall, VbNameKind::kReserved},
    {"case", VbWord::kNone, VbNameKind::kReserved},
    {"class", VbWord::kNone, VbNameKind::kReserved},
    {"const", VbWord::kNone, VbNameKind::kReserved},
    {"currency", VbWord::kNone, VbNameKind::kReserved},
    {"debug", VbWord::kNone, VbNameKind::kReserved},
    {"dim", VbWord::kDim, VbNameKind::kReserved},
    {"do", VbWord::kNone, VbNameKind::kReserved},
    {"double", VbWord::kNone, VbNameKind::kReserved},
    {"each", VbWord::kNone, VbNameKind::kReserved},
    {"else", VbWord::kNone, VbNameKind::kReserved},
    {"elseif", VbWord::kNone, VbNameKind::kReserved},
    {"empty", VbWord::kNone, VbNameKind::kReserved},
    {"end", VbWord::kNone, VbNameKind::kReserved},
    {"endif", VbWord::kNone, VbNameKind::kReserved},
    {"enum", VbWord::kNone, VbNameKind::kReserved},
    {"eqv", VbWord::kNone, VbNameKind::kReserved},
    {"event", VbWord::kNone, VbNameKind::kReserved},
    {"exit", VbWord::kNone, VbNameKind::kReserved},
    {"false", VbWord::kFalse, VbNameKind::kReserved},
    {"for", VbWord::kNone, VbNameKind::kReserved},
    {"function", VbWord::kNone, VbNameKind::kReserved},
    {"get", VbWord::kNone, VbNameKind::kReserved},
    {"goto", VbWord::kGoTo, VbNameKind::kReserved},
    {"if", VbWord::kNone, VbNameKind::kReserved},
    {"imp", VbWord::kNone, VbNameKind::kReserved},
    {"implements", VbWord::kNone, VbNameKind::kReserved},
    {"in", VbWord::kNone, VbNameKind::kReserved},
    {"integer", VbWord::kNone, VbNameKind::kReserved},
    {"is", VbWord::kNone, VbNameKind::kReserved},
    {"let", VbWord::kNone, VbNameKind::kReserved},
    {"like", VbWord::kNone, VbNameKind::kReserved},
    {"long", VbWord::kNone, VbNameKind::kReserved},
    {"loop", VbWord::kNone, VbNameKind::kReserved},
    {"lset", VbWord::kNone, VbNameKind::kReserved},
    {"me", VbWord::kNone, VbNameKind::kReserved},
    {"mod", VbWord::kNone, VbNameKind::kReserved},
    {"new", VbWord::kNone, VbNameKind::kReserved},
    {"next", VbWord::kNext, VbNameKind::kReserved},
    {"not", VbWord::kNone, VbNameKind::kReserved},
    {"nothing", VbWord::kNothing, VbNameKind::kReserved},
    {"null", VbWord::kNone, VbNameKind::kReserved},
    {"on", VbWord::kOn, VbNameKind::kReserved},
    {"option", VbWord::kOption, VbNameKind::kReserved},
    {"optional", VbWord::kNone, VbNameKind::kReserved},
    {"or", VbWord::kNone, VbNameKind::kReserved},
    {"paramarray", VbWord::kNone, VbNameKind::kReserved},
    {"preserve", VbWord::kNone, VbNameKind::kReserved},
    {"private", VbWord::kNone, VbNameKind::kReserved},
    {"public", VbWord::kNone, VbNameKind::kReserved},
    {"raiseevent", VbWord::kNone, VbNameKind::kReserved},
    {"redim", VbWord::kNone, VbNameKind::kReserved},
    {"rem", VbWord::kRem, VbNameKind::kReserved},
    {"resume", VbWord::kResume, VbNameKind::kReserved},
    {"rset", VbWord::kNone, VbNameKind::kReserved},
    {"select", VbWord::kNone, VbNameKind::kReserved},
    {"set", VbWord::kSet, VbNameKind::kReserved},
    {"shared", VbWord::kNone, VbNameKind::kReserved},
    {"single", VbWord::kNone, VbNameKind::kReserved},
    {"static", VbWord::kNone, VbNameKind::kReserved},
    {"stop", VbWord::kNone, VbNameKind::kReserved},
    {"sub", VbWord::kNone, VbNameKind::kReserved},
    {"then", VbWord::kNone, VbNameKind::kReserved},
    {"to", VbWord::kNone, VbNameKind::kReserved},
    {"true", VbWord::kTrue, VbNameKind::kReserved},
    {"type", VbWord::kNone, VbNameKind::kReserved},
    {"typeof", VbWord::kNone, VbNameKind::kReserved},
    {"until", VbWord::kNone, VbNameKind::kReserved},
    {"variant", VbWord::kNone, VbNameKind::kReserved},
    {"wend", VbWord::kNone, VbNameKind::kReserved},
    {"while", VbWord::kNone, VbNameKind::kReserved},
    {"with", VbWord::kNone, VbNameKind::kReserved},
    {"xor", VbWord::kNone, VbNameKind::kReserved},
    // The built-in functions.
    {"abs", VbWord::kNone, VbNameKind::kFunction},
    {"array", VbWord::kNone, VbNameKind::kFunction},
    {"asc", VbWord::kNone, VbNameKind::kFunction},
    {"ascb", VbWord::kNone, VbNameKind::kFunction},
    {"ascw", VbWord::kNone, VbNameKind::kFunction},
    {"atn", VbWord::kNone, VbNameKind::kFunction},
    {"cbool", VbWord::kNone, VbNameKind::kFunction},
    {"cbyte", VbWord::kNone, VbNameKind::kFunction},
    {"ccur", VbWord::kNone, VbNameKind::kFunction},
    {"cdate", VbWord::kNone, VbNameKind::kFunction},
    {"cdbl", VbWord::kNone, VbNameKind::kFunction},
    {"chr", VbWord::kChr, VbNameKind::kFunction},
    {"chrb", VbWord::kNone, VbNameKind::kFunction},
    {"chrw", VbWord::kChrW, VbNameKind::kFunction},
    {"cint", VbWord::kNone, VbNameKind::kFunction},
    {"clng", VbWord::kNone, VbNameKind::kFunction},
    {"cos", VbWord::kNone, VbNameKind::kFunction},
    {"createobject", VbWord::kNone, VbNameKind::kFunction},
    {"csng", VbWord::kNone, VbNameKind::kFunction},
    {"cstr", VbWord::kNone, VbNameKind::kFunction},
    {"date", VbWord::kDate, VbNameKind::kFunction},
    {"dateadd", VbWord::kNone, VbNameKind::kFunction},
    {"datediff", VbWord::kNone, VbNameKind::kFunction},
    {"datepart", VbWord::kNone, VbNameKind::kFunction},
    {"dateserial", VbWord::kNone, VbNameKind::kFunction},
    {"datevalue", VbWord::kNone, VbNameKind::kFunction},
    {"day", VbWord::kNone, VbNameKind::kFunction},
    {"escape", VbWord::kNone, VbNameKind::kFunction},
    {"eval", VbWord::kNone, VbNameKind::kFunction},
    {"execute", VbWord::kNone, VbNameKind::kFunction},
    {"executeglobal", VbWord::kNone, VbNameKind::kFunction},
    {"exp", VbWord::kNone, VbNameKind::kFunction},
    {"filter", VbWord::kNone, VbNameKind::kFunction},
    {"fix", VbWord::kNone, VbNameKind::kFunction},
    {"formatcurrency", VbWord::kNone, VbNameKind::kFunction},
    {"formatdatetime", VbWord::kNone, VbNameKind::kFunction},
    {"formatnumber", VbWord::kNone, VbNameKind::kFunction},
    {"formatpercent", VbWord::kNone, VbNameKind::kFunction},
    {"getlocale", VbWord::kNone, VbNameKind::kFunction},
    {"getobject", VbWord::kNone, VbNameKind::kFunction},
    {"getref", VbWord::kNone, VbNameKind::kFunction},
    {"hex", VbWord::kNone, VbNameKind::kFunction},
    {"hour", VbWord::kNone, VbNameKind::kFunction},
    {"inputbox", VbWord::kNone, VbNameKind::kFunction},
    {"instr", VbWord::kNone, VbNameKind::kFunction},
    {"instrb", VbWord::kNone, VbNameKind::kFunction},
    {"instrrev", VbWord::kNone, VbNameKind::kFunction},
    {"int", VbWord::kNone, VbNameKind::kFunction},
    {"isarray", VbWord::kNone, VbNameKind::kFunction},
    {"isdate", VbWord::kNone, VbNameKind::kFunction},
    {"isempty", VbWord::kNone, VbNameKind::kFunction},
    {"isnull", VbWord::kNone, VbNameKind::kFunction},
    {"isnumeric", VbWord::kNone, VbNameKind::kFunction},
    {"isobject", VbWord::kNone, VbNameKind::kFunction},
    {"join", VbWord::kNone, VbNameKind::kFunction},
    {"lbound", VbWord::kNone, VbNameKind::kFunction},
    {"lcase", VbWord::kNone, VbNameKind::kFunction},
    {"left", VbWord::kNone, VbNameKind::kFunction},
    {"leftb", VbWord::kNone, VbNameKind::kFunction},
    {"len", VbWord::kNone, VbNameKind::kFunction},
    {"lenb", VbWord::kNone, VbNameKind::kFunction},
    {"loadpicture", VbWord::kNone, VbNameKind::kFunction},
    {"log", VbWord::kNone, VbNameKind::kFunction},
    {"ltrim", VbWord::kNone, VbNameKind::kFunction},
    {"mid", VbWord::kNone, VbNameKind::kFunction},
    {"midb", VbWord::kNone, VbNameKind::kFunction},
    {"minute", VbWord::kNone, VbNameKind::kFunction},
    {"month", VbWord::kNone, VbNameKind::kFunction},
    {"monthname", VbWord::kNone, VbNameKind::kFunction},
    {"msgbox", VbWord::kNone, VbNameKind::kFunction},
    {"now", VbWord::kNow, VbNameKind::kFunction},
    {"oct", VbWord::kNone, VbNameKind::kFunction},
    {"randomize", VbWord::kNone, VbNameKind::kFunction},
    {"replace", VbWord::kNone, VbNameKind::kFunction},
    {"rgb", VbWord::kNone, VbNameKind::kFunction},
    {"right", VbWord::kNone, VbNameKind::kFunction},
    {"rightb", VbWord::kNone, VbNameKind::kFunction},
    {"rnd", VbWord::kNone, VbNameKind::kFunction},
    {"round", VbWord::kNone, VbNameKind::kFunction},
    {"rtrim", VbWord::kNone, VbNameKind::kFunction},
    {"scriptengine", VbWord::kNone, VbNameKind::kFunction},
    {"scriptenginebuildversion", VbWord::kNone, VbNameKind::kFunction},
    {"scriptenginemajorversion", VbWord::kNone, VbNameKind::kFunction},
    {"scriptengineminorversion", VbWord::kNone, VbNameKind::kFunction},
    {"second", VbWord::kNone, VbNameKind::kFunction},
    {"setlocale", VbWord::kNone, VbNameKind::kFunction},
    {"sgn", VbWord::kNone, VbNameKind::kFunction},
    {"sin", VbWord::kNone, VbNameKind::kFunction},
    {"space", VbWord::kNone, VbNameKind::kFunction},
    {"split", VbWord::kNone, VbNameKind::kFunction},
    {"sqr", VbWord::kNone, VbNameKind::kFunction},
    {"strcomp", VbWord::kNone, VbNameKind::kFunction},
    {"string", VbWord::kNone, VbNameKind::kFunction},
    {"strreverse", VbWord::kNone, VbNameKind::kFunction},
    {"tan", VbWord::kNone, VbNameKind::kFunction},
    {"time", VbWord::kNone, VbNameKind::kFunction},
    {"timer", VbWord::kNone, VbNameKind::kFunction},
    {"timeserial", VbWord::kNone, VbNameKind::kFunction},
    {"timevalue", VbWord::kNone, VbNameKind::kFunction},
    {"trim", VbWord::kNone, VbNameKind::kFunction},
    {"typename", VbWord::kNone, VbNameKind::kFunction},
    {"ubound", VbWord::kNone, VbNameKind::kFunction},
    {"ucase", VbWord::kNone, VbNameKind::kFunction},
    {"unescape", VbWord::kNone, VbNameKind::kFunction},
    {"vartype", VbWord::kNone, VbNameKind::kFunction},
    {"weekday", VbWord::kNone, VbNameKind::kFunction},
    {"weekdayname", VbWord::kNone, VbNameKind::kFunction},
    {"year", VbWord::kNone, VbNameKind::kFunction},
    // The built-in constants.
    {"vbcr", VbWord::kVbCr, VbNameKind::kConstant},
    {"vbcrlf", VbWord::kVbCrLf, VbNameKind::kConstant},
    {"vblf", VbWord::kVbLf, VbNameKind::kConstant},
    {"vbnewline", VbWord::kVbNewLine, VbNameKind::kConstant},
    {"vbtab", VbWord::kVbTab, VbNameKind::kConstant},
    {"vbnullstring", VbWord::kVbNullString, VbNameKind::kConstant},
    {"vbnullchar", VbWord::kVbNullChar, VbNameKind::kConstant},
    {"vbformfeed", VbWord::kVbFormFeed, VbNameKind::kConstant},
    {"vbverticaltab", VbWord::kVbVerticalTab, VbNameKind::kConstant},
    {"vbblack", VbWord::kNone, VbNameKind::kConstant},
    {"vbred", VbWord::kNone, VbNameKind::kConstant},
    {"vbgreen", VbWord::kNone, VbNameKind::kConstant},
    {"vbyellow", VbWord::kNone, VbNameKind::kConstant},
    {"vbblue", VbWord::kNone, VbNameKind::kConstant},
    {"vbmagenta", VbWord::kNone, VbNameKind::kConstant},
    {"vbcyan", VbWord::kNone, VbNameKind::kConstant},
    {"vbwhite", VbWord::kNone, VbNameKind::kConstant},
    {"vbbinarycompare", VbWord::kNone, VbNameKind::kConstant},
    {"vbtextcompare", VbWord::kNone, VbNameKind::kConstant},
    {"vbsunday", VbWord::kNone, VbNameKind::kConstant},
    {"vbmonday", VbWord::kNone, VbNameKind::kConstant},
    {"vbtuesday", VbWord::kNone, VbNameKind::kConstant},
    {"vbwednesday", VbWord::kNone, VbNameKind::kConstant},
    {"vbthursday", VbWord::kNone, VbNameKind::kConstant},
    {"vbfriday", VbWord::kNone, VbNameKind::kConstant},
    {"vbsaturday", VbWord::kNone, VbNameKind::kConstant},
    {"vbusesystem", VbWord::kNone, VbNameKind::kConstant},
    {"vbusesystemdayofweek", VbWord::kNone, VbNameKind::kConstant},
    {"vbfirstjan1", VbWord::kNone, VbNameKind::kConstant},
    {"vbfirstfourdays", VbWord::kNone, VbNameKind::kConstant},
    {"vbfirstfullweek", VbWord::kNone, VbNameKind::kConstant},
    {"vbgeneraldate", VbWord::kNone, VbNameKind::kConstant},
    {"vblongdate", VbWord::kNone, VbNameKind::kConstant},
    {"vbshortdate", VbWord::kNone, VbNameKind::kConstant},
    {"vblongtime", VbWord::kNone, VbNameKind::kConstant},
    {"vbshorttime", VbWord::kNone, VbNameKind::kConstant},
    {"vbobjecterror", VbWord::kNone, VbNameKind::kConstant},
    {"vbokonly", VbWord::kNone, VbNameKind::kConstant},
    {"vbokcancel", VbWord::kNone, VbNameKind::kConstant},
    {"vbabortretryignore", VbWord::kNone, VbNameKind::kConstant},
    {"vbyesnocancel", VbWord::kNone, VbNameKind::kConstant},
    {"vbyesno", VbWord::kNone, VbNameKind::kConstant},
    {"vbretrycancel", VbWord::kNone, VbNameKind::kConstant},
    {"vbcritical", VbWord::kNone, VbNameKind::kConstant},
    {"vbquestion", VbWord::kNone, VbNameKind::kConstant},
    {"vbexclamation", VbWord::kNone, VbNameKind::kConstant},
    {"vbinformation", VbWord::kNone, VbNameKind::kConstant},
    {"vbdefaultbutton1", VbWord::kNone, VbNameKind::kConstant},
    {"vbdefaultbutton2", VbWord::kNone, VbNameKind::kConstant},
    {"vbdefaultbutton3", VbWord::kNone, VbNameKind::kConstant},
    {"vbdefaultbutton4", VbWord::kNone, VbNameKind::kConstant},
    {"vbapplicationmodal", VbWord::kNone, VbNameKind::kConstant},
    {"vbsystemmodal", VbWord::kNone, VbNameKind::kConstant},
    {"vbok", VbWord::kNone, VbNameKind::kConstant},
    {"vbcancel", VbWord::kNone, VbNameKind::kConstant},
    {"vbabort", VbWord::kNone, VbNameKind::kConstant},
    {"vbretry", VbWord::kNone, VbNameKind::kConstant},
    {"vbignore", VbWord::kNone, VbNameKind::kConstant},
    {"vbyes", VbWord::kNone, VbNameKind::kConstant},
    {"vbno", VbWord::kNone, VbNameKind::kConstant},
    {"vbusedefault", VbWord::kNone, VbNameKind::kConstant},
    {"vbtrue", VbWord::kNone, VbNameKind::kConstant},
    {"vbfalse", VbWord::kNone, VbNameKind::kConstant},
    {"vbempty", VbWord::kNone, VbNameKind::kConstant},
    {"vbnull", VbWord::kNone, VbNameKind::kConstant},
    {"vbinteger", VbWord::kNone, VbNameKind::kConstant},
    {"vblong", VbWord::kNone, VbNameKind::kConstant},
    {"vbsingle", VbWord::kNone, VbNameKind::kConstant},
    {"vbdouble", VbWord::kNone, VbNameKind::kConstant},
    {"vbcurrency", VbWord::kNone, VbNameKind::kConstant},
    {"vbdate", VbWord::kNone, VbNameKind::kConstant},
    {"vbstring", VbWord::kNone, VbNameKind::kConstant},
    {"vbobject", VbWord::kNone, VbNameKind::kConstant},
    {"vberror", VbWord::kNone, VbNameKind::kConstant},
    {"vbboolean", VbWord::kNone, VbNameKind::kConstant},
    {"vbvariant", VbWord::kNone, VbNameKind::kConstant},
    {"vbdataobject", VbWord::kNone, VbNameKind::kConstant},
    {"vbdecimal", VbWord::kNone, VbNameKind::kConstant},
    {"vbbyte", VbWord::kNone, VbNameKind::kConstant},
    {"vbarray", VbWord::kNone, VbNameKind::kConstant},
    // The objects of an ASP page, and Err.
    {"response", VbWord::kResponse, VbNameKind::kObject},
    {"request", VbWord::kNone, VbNameKind::kObject},
    {"server", VbWord::kNone, VbNameKind::kObject},
    {"session", VbWord::kNone, VbNameKind::kObject},
    {"application", VbWord::kNone, VbNameKind::kObject},
    {"objectcontext", VbWord::kNone, VbNameKind::kObject},
    {"err", VbWord::kNone, VbNameKind::kObject},
    // Words of statements that VBScript does not reserve.
    {"explicit", VbWord::kExplicit, VbNameKind::kFree},
    {"error", VbWord::kError, VbNameKind::kFree},
});

// Also the capacity of Key, three parts of eight bytes. A longer word would need another part
// there, another case in MakeKey and another term in Slot.
constexpr std::size_t kLongestWord = 24;  // "scriptenginebuildversion"

// A name of up to 24 bytes packed into three words, letters lower-cased, so
// that a comparison with a word is three integer comparisons. Only for names
// of letters, digits and '_': setting bit 5 lower-cases a letter and leaves a
// digit as it is; it turns '_' into DEL, which no word holds.
struct Key {
    // Byte i of the name sits in parts[i / 8] from bit 8 * (i % 8) up, and the bytes past its end
    // are zero. "createobject" is held as "createob" in the first part and "ject" in the second,
    // with the third zero.
    uint64_t parts[3] = {};
    std::size_t size = 0;
    // Equal parts and size settle a match without a look at the text, because packing a name of
    // name bytes loses nothing but its letter case.
    bool operator==(const Key&) const = default;
};

// Goes through memcpy because `at` may have any alignment. The caller answers for sizeof(Word)
// readable bytes there.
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
    if (size == 8) return Load<uint64_t>(at);
    if (size >= 4) {
        // For the five bytes of "const", first holds "cons" and last holds "onst". Shifted by 8 *
        // (5 - 4) = 8 bits, last lands on bytes 1 to 4, so "ons" falls on itself and 't' is added.
        // Both are widened to 64 bits first, as the shift reaches 24 bits for seven bytes and
        // would push the top out of a 32-bit value.
        const uint64_t first = Load<uint32_t>(at);
        // Counted back from the end, so the load stays inside the name and a name at the very end
        // of its buffer can be packed too.
        const uint64_t last = Load<uint32_t>(at + size - 4);
        return first | (last << (8 * (size - 4)));
    }
    if (size >= 2) {
        // The same for two or three bytes: "dim" gives "di", and "im" shifted by 8 bits. With two
        // bytes the shift is 0 and both loads are equal.
        const uint64_t first = Load<uint16_t>(at);
        const uint64_t last = Load<uint16_t>(at + size - 2);
        return first | (last << (8 * (size - 2)));
    }
    // The cast to unsigned char keeps a byte of 128 or above from being sign-extended into the
    // seven bytes over it.
    return static_cast<unsigned char>(at[0]);
}

// Only for names of 1 to kLongestWord bytes.
Key MakeKey(std::string_view name) {
    Key key;
    key.size = name.size();
    // Both branches give the same key, with the name's first byte in the lowest bits. Plain loads
    // have that layout only on a little-endian machine.
    if constexpr (std::endian::native == std::endian::little) {
        // 0x20 is bit 5, here once in each byte, so one "or" lowers eight letters: 'R' (0x52)
        // becomes 'r' (0x72), while '1' (0x31) has the bit already.
        constexpr uint64_t kFives = 0x2020202020202020ull;
        const char* const at = name.data();
        const std::size_t n = name.size();
        if (n <= 8) {
            // The mask is cut to the name's own n bytes: for n = 3 the shift is 40 and leaves
            // 0x202020, so the five bytes past the name stay zero, as they do in the bytewise
            // branch. An empty name would ask for a shift by 64, which C++ leaves undefined; hence
            // the lower limit on the length.
            key.parts[0] = Pack(at, n) | (kFives >> (8 * (8 - n)));
        } else if (n <= 16) {
            key.parts[0] = Load<uint64_t>(at) | kFives;
            // n - 8 is 1 to 8 here, which is what Pack accepts. For the nine bytes of "vbnewline"
            // Pack takes the final 'e' alone, and the shift by 56 leaves a single 0x20.
            key.parts[1] = Pack(at + 8, n - 8) | (kFives >> (8 * (16 - n)));
        } else {
            key.parts[0] = Load<uint64_t>(at) | kFives;
            key.parts[1] = Load<uint64_t>(at + 8) | kFives;
            // For the 20 bytes of "vbusesystemdayofweek" this packs "week" with 0x20202020, the
            // shift being 32. At 24 bytes the shift is 0; beyond that, 24 - n would wrap around,
            // as n is unsigned.
            key.parts[2] = Pack(at + 16, n - 16) | (kFives >> (8 * (24 - n)));
        }
    } else {
        for (std::size_t i = 0; i < name.size(); ++i) {
            key.parts[i / 8] |= uint64_t{static_cast<unsigned char>(name[i] | 0x20)} << (8 * (i % 8));
        }
    }
    return key;
}

// An open-addressed table of the words, indexed by a hash of the key.
constexpr std::size_t kSlots = 1024;

std::size_t Slot(const Key& key) {
    // The factors 31 and 961 (31 * 31) make the hash depend on which part a group of bytes is in.
    // Without them, two equal parts would cancel out in the xor.
    const uint64_t mixed =
        (key.parts[0] ^ (key.parts[1] * 31) ^ (key.parts[2] * 961) ^ key.size) * 0x9E3779B97F4A7C15ull;
    // The top 10 bits of the product give a slot from 0 to 1023, exactly the range of kSlots. The
    // shift and kSlots have to change together: 2048 slots would need a shift by 53.
    return static_cast<std::size_t>(mixed >> 54);
}

// A slot is one index into all three arrays. Only `used` tells whether it is filled; the key and
// the info mean nothing while it is false.
struct Table {
    Key keys[kSlots];
    VbWordInfo infos[kSlots];
    bool used[kSlots] = {};
};

// Built by the first call and kept until the program ends. C++ runs the initializer of a static
// local once even when several threads arrive together, and the table is const afterwards, so
// searches take no lock.
const Table& Words() {
    static const Table table = [] {
        Table t{};
        for (const Entry& e : kWords) {
            const Key key = MakeKey(e.lower);
            // A word whose slot is taken moves on to the next free one, wrapping from 1023 to 0.
            // That loop needs a free slot to end; the words fill less than a third of the table,
            // so there is one.
            std::size_t slot = Slot(key);
            while (t.used[slot]) slot = (slot + 1) % kSlots;
            t.used[slot] = true;
            t.keys[slot] = key;
            t.infos[slot] = VbWordInfo{e.word, e.kind};
        }
        return t;
    }();
    return table;
}

}  // namespace

// Lowers A-Z byte by byte instead of setting bit 5 as MakeKey does, because its input may hold any
// byte: with bit 5 set, '[' would equal '{'. Bytes of 128 and above have to match exactly, and two
// empty strings are equal.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

// The caller has to know already that the name holds only letters, digits and '_'; nothing here
// checks it.
VbWordInfo LookUpScannedName(std::string_view name) {
    // The shortest words have two letters, so a one-letter name needs no search. The limits also
    // keep empty and over-long names away from MakeKey, which packs 1 to 24 bytes.
    if (name.size() < 2 || name.size() > kLongestWord) return {};
    const Table& table = Words();
    const Key key = MakeKey(name);
    // Follows the path a word takes when it is stored, so it has to step in the same way as the
    // loop in Words(). An unused slot proves the name absent, because storing it would have filled
    // that slot; this holds because nothing is ever removed from the table.
    for (std::size_t slot = Slot(key); table.used[slot]; slot = (slot + 1) % kSlots) {
        if (table.keys[slot] == key) return table.infos[slot];
    }
    return {};
}

VbWordInfo LookUpWord(std::string_view name) {
    // The packed key is only true to names of name bytes; anything else is
    // no word.
    for (const char c : name) {
        // Byte 0x11 shows the need: with bit 5 set it becomes '1' (0x31), and "vbfirstjan"
        // followed by it would be taken for "vbfirstjan1".
        if (!IsNameByte(c)) return {};
    }
    return LookUpScannedName(name);
}

}  // namespace quillvane
