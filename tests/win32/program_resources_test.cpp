// SPDX-License-Identifier: GPL-3.0-or-later
// quillvane.exe's resources, as Windows reads them (this test program carries
// the same compiled resource script): the icon group's images, the logo, the
// version information from the project's one version, and the manifest.
#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>

#include "quillvane/version.h"

namespace {

#pragma pack(push, 2)
// Checks the resources bound into the running program itself, so the tests need no second file.
// Resource() looks up the icon group and the version block by type, integer id and US English, and
// the tests overlay structures on the bytes it returns. The icon, the logo and the manifest go
// through their own Win32 calls. The two group structures mirror a binary layout: with 2-byte
// packing an entry takes 14 bytes, where default alignment would pad it to 16 and misread every
// entry after the first.
struct GroupIconEntry {  // GRPICONDIRENTRY
    BYTE width, height, colours, reserved;
    WORD planes, bit_count;
    DWORD bytes;
    WORD id;
};
struct GroupIconHeader {  // GRPICONDIR
    WORD reserved, type, count;
};
#pragma pack(pop)

// Returns null and leaves *size alone when nothing is found. Otherwise the pointer leads into the
// loaded module, so callers neither free it nor write through it.
const void* Resource(LPCWSTR type, LPCWSTR name, DWORD* size) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceExW(module, type, name, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    if (found == nullptr) return nullptr;
    *size = SizeofResource(module, found);
    return LockResource(LoadResource(module, found));
}

TEST(ProgramResources, TheIconHasItsFourSizesInUsEnglish) {
    DWORD size = 0;
    const auto* header = static_cast<const GroupIconHeader*>(Resource(RT_GROUP_ICON, MAKEINTRESOURCEW(128), &size));
    ASSERT_NE(header, nullptr);
    const auto* entries = reinterpret_cast<const GroupIconEntry*>(header + 1);
    std::set<int> sides;
    // The width field is one byte, so a 256 pixel image is stored as 0. The set also folds images
    // of one size but different colour depth into a single side.
    for (WORD i = 0; i < header->count; ++i) sides.insert(entries[i].width == 0 ? 256 : entries[i].width);
    EXPECT_EQ(sides, (std::set<int>{16, 32, 48, 256}));
    // Loaded at the standard size, the 32 pixel image.
    auto icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(128), IMAGE_ICON, 0, 0,
                                              LR_DEFAULTSIZE));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    // GetIconInfo makes new colour and mask bitmaps that the caller owns, hence the two
    // DeleteObject calls besides DestroyIcon.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
}

TEST(ProgramResources, TheLogoIsA16ColourBitmapOf50By33) {
    // LR_CREATEDIBSECTION keeps the resource's own pixel format. Without it the bitmap would be
    // converted to suit the display and the 4 bits a pixel could not be seen.
    auto logo = static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(129), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(logo, nullptr);
    DIBSECTION dib{};
    ASSERT_TRUE(GetObjectW(logo, sizeof dib, &dib));
    EXPECT_EQ(dib.dsBmih.biWidth, 50);
    EXPECT_EQ(dib.dsBmih.biHeight, 33);
    EXPECT_EQ(dib.dsBmih.biBitCount, 4);
    DeleteObject(logo);
}

std::wstring VersionString(const void* data, const wchar_t* key) {
    void* value = nullptr;
    UINT length = 0;
    // The block name is the language and the code page in hexadecimal: 0409 and 04b0, which is
    // 1200, the pair the Translation entry must also hold.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904b0\\") + key;
    if (!VerQueryValueW(data, path.c_str(), &value, &length)) return L"<missing>";
    return length ? std::wstring(static_cast<const wchar_t*>(value)) : std::wstring();
}

TEST(ProgramResources, TheVersionInformationCarriesTheProjectsVersion) {
    DWORD size = 0;
    const void* resource = Resource(RT_VERSION, MAKEINTRESOURCEW(VS_VERSION_INFO), &size);
    ASSERT_NE(resource, nullptr);
    std::string copy(static_cast<const char*>(resource), size);  // VerQueryValue wants writable memory
    void* fixed_value = nullptr;
    UINT length = 0;
    // VerQueryValueW hands out pointers into the block it is given, so `copy` must stay alive and
    // unchanged while they are used.
    ASSERT_TRUE(VerQueryValueW(copy.data(), L"\\", &fixed_value, &length));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(fixed_value);
    char dotted[64];
    std::snprintf(dotted, sizeof dotted, "%lu.%lu.%lu.%lu", HIWORD(fixed->dwFileVersionMS) * 1ul,
                  LOWORD(fixed->dwFileVersionMS) * 1ul, HIWORD(fixed->dwFileVersionLS) * 1ul,
                  LOWORD(fixed->dwFileVersionLS) * 1ul);
    EXPECT_EQ(dotted, quillvane::version::kVersion);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    std::string commas(quillvane::version::kVersion);
    for (std::size_t at = commas.find('.'); at != std::string::npos; at = commas.find('.', at)) commas.replace(at, 1, ", ");
    const std::wstring version(commas.begin(), commas.end());
    const struct {
        const wchar_t* key;
        std::wstring value;
    } strings[] = {
        {L"Comments", L""},
        {L"CompanyName", L""},
        {L"FileDescription", L"Quillvane MFC Application"},
        {L"FileVersion", version},
        {L"InternalName", L"Quillvane"},
        {L"LegalTrademarks", L""},
        {L"OriginalFilename", L"Quillvane.EXE"},
        {L"PrivateBuild", L""},
        {L"ProductName", L"Quillvane Application"},
        {L"ProductVersion", version},
        {L"SpecialBuild", L""},
    };
    for (const auto& s : strings) EXPECT_EQ(VersionString(copy.data(), s.key), s.value) << s.key;
    EXPECT_NE(VersionString(copy.data(), L"LegalCopyright"), L"<missing>");
    void* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(copy.data(), L"\\VarFileInfo\\Translation", &translation, &length));
    // The length is in bytes: two WORDs, so exactly one language and code page pair.
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(static_cast<const WORD*>(translation)[0], 0x0409);
    EXPECT_EQ(static_cast<const WORD*>(translation)[1], 1200);
}

TEST(ProgramResources, TheManifestAsksForVisualStylesPerMonitorDpiAndUtf8) {
    DWORD size = 0;
    HMODULE module = GetModuleHandleW(nullptr);
    // FindResourceW takes the name before the type, the reverse of FindResourceExW, and is given
    // no language here.
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_NE(found, nullptr);
    size = SizeofResource(module, found);
    const std::string manifest(static_cast<const char*>(LockResource(LoadResource(module, found))), size);
    // This is a plain substring search, so spacing and attribute order in the manifest count.
    // ">PerMonitorV2" has no closing bracket and so also matches a list that starts with that
    // value.
    for (const char* wanted : {"name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
                               ">PerMonitorV2", ">true/pm<", "<activeCodePage", ">UTF-8<"}) {
        EXPECT_NE(manifest.find(wanted), std::string::npos) << wanted;
    }
}

}  // namespace
