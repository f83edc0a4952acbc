// The program's resources as the window layer sees them after the program's
// registration (done by the test main): the icon's two images, the logo, the
// pictures' colours, and the version information.
#include <QColor>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSet>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "app/resources.h"
#include "dialog/resource.h"
#include "platform/resources.h"
#include "quillvane/version.h"

namespace {

// The images the window layer holds: the icon's by position, the logo alone.
afx::XpmImage IconImage(std::size_t index) {
    const auto& icons = afx::ProgramResources().icons;
    auto it = icons.find(IDR_MAINFRAME);
    // The end check must come first, because the iterator may not be dereferenced when the group
    // is absent. A missing group and an index past its last image both give null, which the tests
    // assert on before they read anything.
    return it == icons.end() || index >= it->second.size() ? nullptr : it->second[index];
}

afx::XpmImage LogoImage() {
    const auto& bitmaps = afx::ProgramResources().bitmaps;
    auto it = bitmaps.find(IDB_LOGO);
    return it == bitmaps.end() ? nullptr : it->second;
}

// The four numbers that open an XPM's first string, in this order. The zeros stay wherever parsing
// stops early, so a malformed header fails the size and colour checks instead of comparing
// garbage.
struct XpmHeader {
    int width = 0, height = 0, colours = 0, chars_per_pixel = 0;
};

// A test name made of the letters and digits of a description.
std::string TestName(const char* description) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores here, and names must be unique
    // within a suite. A run of other characters becomes one underscore, and trailing ones are
    // dropped: "32: point of the red <" gives "32_point_of_the_red".
    for (const char* p = description; *p; ++p) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        else if (!name.empty() && name.back() != '_') name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

// Reads the first string without a null check, so the caller must have ruled out a null image.
XpmHeader ReadHeader(afx::XpmImage xpm) {
    XpmHeader h;
    std::sscanf(xpm[0], "%d %d %d %d", &h.width, &h.height, &h.colours, &h.chars_per_pixel);
    return h;
}

struct ImageCase {
    const char* name;
    // A function and not the image itself: the tables are filled before main runs, while the
    // registry is filled by the test main, so the lookup has to wait until the test body calls it.
    afx::XpmImage (*image)();
    int width;
    int height;
};

// GoogleTest finds this overload by argument type and shows the name in its messages, in place of
// a dump of the struct's bytes.
void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

const ImageCase kImages[] = {
    {"icon 32", [] { return IconImage(0); }, 32, 32},
    {"icon 16", [] { return IconImage(1); }, 16, 16},
    {"logo", [] { return LogoImage(); }, 50, 33},
};

class ImageTest : public ::testing::TestWithParam<ImageCase> {};

// Checks each image twice, first through the numbers its header declares and then through the
// pixels Qt decodes from it, so a header that disagrees with its rows is caught.
TEST_P(ImageTest, ReadsAtItsSizeWithSixteenColoursAtMost) {
    const ImageCase& c = GetParam();
    afx::XpmImage xpm = c.image();
    // This has to be an ASSERT: it leaves the test before ReadHeader would dereference the null
    // pointer.
    ASSERT_NE(xpm, nullptr) << "not registered";
    const XpmHeader header = ReadHeader(xpm);
    EXPECT_EQ(header.width, c.width);
    EXPECT_EQ(header.height, c.height);
    EXPECT_GE(header.colours, 2);
    EXPECT_LE(header.colours, 16);

    const QImage image(xpm);
    ASSERT_FALSE(image.isNull()) << "does not read as XPM";
    EXPECT_EQ(image.size(), QSize(c.width, c.height));
    QSet<QRgb> used;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // An XPM colour table may hold a transparent entry, and this rejects one wherever a
            // pixel uses it.
            EXPECT_EQ(qAlpha(pixel), 255) << "transparent at " << x << "," << y;
            used.insert(pixel);
        }
    }
    // Equality holds only if the pixels use every entry of the colour table and no two entries
    // stand for the same colour.
    EXPECT_EQ(used.size(), header.colours) << "a colour of the table is unused";
}

INSTANTIATE_TEST_SUITE_P(Images, ImageTest, ::testing::ValuesIn(kImages),
                         [](const auto& info) { return TestName(info.param.name); });

TEST(ProgramResources, IconGroupHoldsA32And16PixelImageAndLoadsAt32) {
    const auto& icons = afx::ProgramResources().icons;
    ASSERT_EQ(icons.count(IDR_MAINFRAME), 1u);
    ASSERT_EQ(icons.at(IDR_MAINFRAME).size(), 2u);
    QList<QSize> group;
    // Sizes are gathered from decoded pixmaps and looked up in either order. The order itself is
    // pinned by kImages, which expects the 32 pixel image at index 0 and the 16 pixel one at index
    // 1.
    for (afx::XpmImage image : icons.at(IDR_MAINFRAME)) group.append(QPixmap(image).size());
    EXPECT_TRUE(group.contains(QSize(32, 32)));
    EXPECT_TRUE(group.contains(QSize(16, 16)));
    // Loaded at the standard icon size: the 32 x 32 image alone.
    EXPECT_EQ(afx::LoadIcon(IDR_MAINFRAME).availableSizes(), QList<QSize>{QSize(32, 32)});
}

TEST(ProgramResources, LogoLoadsUnscaledAt50By33) {
    EXPECT_EQ(afx::LoadBitmap(IDB_LOGO).size(), QSize(50, 33));
}

// Pixels that pin the pictures down: the frame, the background where nothing
// is drawn, and one pixel of each glyph and arrow in its place and colour.
struct PixelCase {
    // Also the source of the test's name, so two descriptions must still differ once TestName has
    // dropped their punctuation.
    const char* what;
    afx::XpmImage (*image)();
    int x;
    int y;
    const char* colour;
};

// Colours are compared as text with what QColor::name() returns, which is "#rrggbb" in lower case;
// a capital digit here would never match.
constexpr const char* kDarkBlue = "#000080";
constexpr const char* kYellow = "#ffff00";
constexpr const char* kRed = "#ff0000";
constexpr const char* kBlue = "#0000ff";
constexpr const char* kDarkRed = "#800000";
constexpr const char* kGreen = "#008000";

afx::XpmImage Icon32() { return IconImage(0); }
afx::XpmImage Icon16() { return IconImage(1); }

// Coordinates count from 0, so the far corners are 31,31 and 15,15 and 49,32. The rows fix the
// frame's thickness too: in the 32 pixel icon 1,16 is still dark blue and 2,2 is yellow, so it is
// two pixels wide, while in the 16 pixel icon 1,1 is already yellow.
const PixelCase kPixels[] = {
    {"32: top-left corner", Icon32, 0, 0, kDarkBlue},
    {"32: bottom-right corner", Icon32, 31, 31, kDarkBlue},
    {"32: top-right border, inner row", Icon32, 30, 1, kDarkBlue},
    {"32: left border, middle", Icon32, 1, 16, kDarkBlue},
    {"32: bottom border, middle", Icon32, 16, 30, kDarkBlue},
    {"32: inside, top-left", Icon32, 2, 2, kYellow},
    {"32: inside, bottom-right", Icon32, 29, 29, kYellow},
    {"32: inside, top-right", Icon32, 29, 2, kYellow},
    {"32: inside, bottom-left", Icon32, 2, 29, kYellow},
    {"32: centre", Icon32, 16, 16, kYellow},
    {"32: point of the red <", Icon32, 3, 7, kRed},
    {"32: point of the blue >", Icon32, 28, 24, kBlue},
    {"32: dark-red arrow's tip", Icon32, 20, 13, kDarkRed},
    {"32: dark-red arrow's tail", Icon32, 28, 4, kDarkRed},
    {"32: green arrow's tip", Icon32, 11, 18, kGreen},
    {"32: green arrow's tail", Icon32, 3, 27, kGreen},
    {"16: top-left corner", Icon16, 0, 0, kDarkBlue},
    {"16: bottom-right corner", Icon16, 15, 15, kDarkBlue},
    {"16: inside, top-left", Icon16, 1, 1, kYellow},
    {"16: inside, bottom-right", Icon16, 14, 14, kYellow},
    {"16: centre", Icon16, 7, 7, kYellow},
    {"16: point of the red <", Icon16, 2, 4, kRed},
    {"16: point of the blue >", Icon16, 13, 11, kBlue},
    {"16: dark-red arrow's tail", Icon16, 14, 1, kDarkRed},
    {"16: green arrow's tail", Icon16, 1, 14, kGreen},
    {"logo: top-left corner", LogoImage, 0, 0, kDarkBlue},
    {"logo: bottom-right corner", LogoImage, 49, 32, kDarkBlue},
    {"logo: between the lines", LogoImage, 25, 18, kYellow},
    {"logo: stem of the A", LogoImage, 5, 10, kDarkBlue},
    {"logo: point of the red <", LogoImage, 3, 24, kRed},
    {"logo: point of the blue >", LogoImage, 46, 24, kBlue},
    {"logo: dark-red arrow", LogoImage, 24, 24, kDarkRed},
};

void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.what; }

class PixelTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelTest, HasItsColour) {
    const PixelCase& c = GetParam();
    afx::XpmImage xpm = c.image();
    ASSERT_NE(xpm, nullptr);
    const QImage image(xpm);
    // Stops before a read outside the picture. An image that failed to decode has no valid
    // coordinates, so it ends here as well.
    ASSERT_TRUE(image.valid(c.x, c.y));
    EXPECT_EQ(QColor(image.pixel(c.x, c.y)).name().toStdString(), c.colour) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Pictures, PixelTest, ::testing::ValuesIn(kPixels),
                         [](const auto& info) { return TestName(info.param.what); });

// The version information: the fixed part and the string table, in the
// order of the resource.
TEST(VersionInformation, FixedPart) {
    using namespace quillvane::version;
    const std::array<std::uint16_t, 4> expected{1, 0, 0, 1};
    EXPECT_EQ(kFileVersion, expected);
    EXPECT_EQ(kProductVersion, expected);
    EXPECT_EQ(kVersion, "1.0.0.1");
    EXPECT_EQ(kFileFlagsMask, 0x3Fu);
    EXPECT_EQ(kFileFlags, 0u);
    EXPECT_EQ(kFileOs, 0x4u);
    EXPECT_EQ(kFileType, 0x1u);
    EXPECT_EQ(kFileSubtype, 0u);
    EXPECT_EQ(kLanguage, 0x0409);
    EXPECT_EQ(kCodePage, 1200);
}

TEST(VersionInformation, StringTable) {
    struct Entry {
        std::string_view key;
        std::string_view value;
    };
    const Entry expected[] = {
        {"Comments", ""},
        {"CompanyName", ""},
        {"FileDescription", "Quillvane MFC Application"},
        {"FileVersion", "1, 0, 0, 1"},
        {"InternalName", "Quillvane"},
        {"LegalCopyright", "Copyright (C) 2026 the Quillvane developers; GPL-3.0-or-later"},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "Quillvane.EXE"},
        {"PrivateBuild", ""},
        {"ProductName", "Quillvane Application"},
        {"ProductVersion", "1, 0, 0, 1"},
        {"SpecialBuild", ""},
    };
    const auto& table = quillvane::version::kStringTable;
    // The loop runs to the table's size and indexes expected with it, so a longer table would read
    // past the array's end if the test went on.
    ASSERT_EQ(table.size(), std::size(expected));
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].key, expected[i].key) << "entry " << i;
        EXPECT_EQ(table[i].value, expected[i].value) << expected[i].key;
        // Looks the same entry up by key, so the search has to agree with the walk by position.
        EXPECT_EQ(quillvane::version::StringValue(expected[i].key), expected[i].value);
    }
    EXPECT_EQ(quillvane::version::StringValue("NoSuchKey"), "");
}

TEST(VersionInformation, GivenToTheToolkitWithoutRenamingTheApplication) {
    // Taken before the call, so that the comparison below shows whether DescribeApplication
    // changed the name.
    const QString name_before = QCoreApplication::applicationName();
    DescribeApplication();
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral("1.0.0.1"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QString::fromLatin1(kDesktopEntryId));
    EXPECT_FALSE(QCoreApplication::organizationDomain().isEmpty());
    // The title of the class library's boxes is the program file's name.
    EXPECT_EQ(QCoreApplication::applicationName(), name_before);
    // completeBaseName cuts only the last suffix, so a program file called "a.b.exe" would give
    // "a.b".
    EXPECT_EQ(QCoreApplication::applicationName(),
              QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

}  // namespace
