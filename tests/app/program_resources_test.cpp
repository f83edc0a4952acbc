// SPDX-License-Identifier: GPL-3.0-or-later
// The program's resources as the window layer sees them after the program's
// registration (done by the test main): the icon's two images, the logo, a
// few of the pictures' colours, and the version given to the toolkit.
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

#include <gtest/gtest.h>

#include "app/program_resources.h"
#include "dialog/control_ids.h"
#include "platform/qt/qt_handles.h"
#include "platform/resource_registry.h"

namespace {

// The images the window layer holds: the icon's by position, the logo alone.
afx::XpmImage IconImage(std::size_t index) {
    const auto& icons = afx::ProgramResources().icons;
    auto it = icons.find(IDR_MAINFRAME);
    return it == icons.end() || index >= it->second.size() ? nullptr : it->second[index];
}

afx::XpmImage LogoImage() {
    const auto& bitmaps = afx::ProgramResources().bitmaps;
    auto it = bitmaps.find(IDB_LOGO);
    return it == bitmaps.end() ? nullptr : it->second;
}

struct XpmHeader {
    int width = 0, height = 0, colours = 0, chars_per_pixel = 0;
};

// A test name made of the letters and digits of a description.
std::string TestName(const char* description) {
    std::string name;
    for (const char* p = description; *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        else if (!name.empty() && name.back() != '_') name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

XpmHeader ReadHeader(afx::XpmImage xpm) {
    XpmHeader h;
    std::sscanf(xpm[0], "%d %d %d %d", &h.width, &h.height, &h.colours, &h.chars_per_pixel);
    return h;
}

struct ImageCase {
    const char* name;
    afx::XpmImage (*image)();
    int width;
    int height;
};

void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

const ImageCase kImages[] = {
    {"icon 32", [] { return IconImage(0); }, 32, 32},
    {"icon 16", [] { return IconImage(1); }, 16, 16},
    {"logo", [] { return LogoImage(); }, 50, 33},
};

class ImageTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageTest, ReadsAtItsSizeWithSixteenColoursAtMost) {
    const ImageCase& c = GetParam();
    afx::XpmImage xpm = c.image();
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
            EXPECT_EQ(qAlpha(pixel), 255) << "transparent at " << x << "," << y;
            used.insert(pixel);
        }
    }
    EXPECT_EQ(used.size(), header.colours) << "a colour of the table is unused";
}

INSTANTIATE_TEST_SUITE_P(Images, ImageTest, ::testing::ValuesIn(kImages),
                         [](const auto& info) { return TestName(info.param.name); });

TEST(ProgramResources, IconGroupHoldsA32And16PixelImageAndLoadsAt32) {
    const auto& icons = afx::ProgramResources().icons;
    ASSERT_EQ(icons.count(IDR_MAINFRAME), 1u);
    ASSERT_EQ(icons.at(IDR_MAINFRAME).size(), 2u);
    QList<QSize> group;
    for (afx::XpmImage image : icons.at(IDR_MAINFRAME)) group.append(QPixmap(image).size());
    EXPECT_TRUE(group.contains(QSize(32, 32)));
    EXPECT_TRUE(group.contains(QSize(16, 16)));
    // Loaded at the standard icon size: the 32 x 32 image alone.
    const QIcon* icon = afx::qt::IconOf(afx::LoadIcon(IDR_MAINFRAME));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->availableSizes(), QList<QSize>{QSize(32, 32)});
    EXPECT_EQ(afx::LoadIcon(IDR_MAINFRAME), afx::LoadIcon(IDR_MAINFRAME)) << "loaded once";
    EXPECT_EQ(afx::LoadIcon(-5), nullptr) << "an unknown id";
}

TEST(ProgramResources, LogoLoadsUnscaledAt50By33) {
    const QPixmap* logo = afx::qt::PixmapOf(afx::LoadBitmap(IDB_LOGO));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->size(), QSize(50, 33));
    EXPECT_EQ(afx::SizeOfXpm(afx::BitmapImage(IDB_LOGO)).width, 50);
    EXPECT_EQ(afx::SizeOfXpm(afx::BitmapImage(IDB_LOGO)).height, 33);
}

// A few pixels that a wrong drawing would change: the frame, the background,
// and the two angle brackets on their sides (a mirrored or recoloured picture
// fails). The images themselves are checked against their drawing script.
struct PixelCase {
    const char* what;
    afx::XpmImage (*image)();
    int x;
    int y;
    const char* colour;
};

constexpr const char* kDarkBlue = "#000080";
constexpr const char* kYellow = "#ffff00";
constexpr const char* kRed = "#ff0000";
constexpr const char* kBlue = "#0000ff";

afx::XpmImage Icon32() { return IconImage(0); }
afx::XpmImage Icon16() { return IconImage(1); }

const PixelCase kPixels[] = {
    {"32: top-left corner", Icon32, 0, 0, kDarkBlue},
    {"32: centre", Icon32, 16, 16, kYellow},
    {"32: point of the red <", Icon32, 3, 7, kRed},
    {"32: point of the blue >", Icon32, 28, 24, kBlue},
    {"16: point of the red <", Icon16, 2, 4, kRed},
    {"16: point of the blue >", Icon16, 13, 11, kBlue},
    {"logo: stem of the A", LogoImage, 5, 10, kDarkBlue},
    {"logo: point of the red <", LogoImage, 3, 24, kRed},
    {"logo: point of the blue >", LogoImage, 46, 24, kBlue},
};

void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.what; }

class PixelTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelTest, HasItsColour) {
    const PixelCase& c = GetParam();
    afx::XpmImage xpm = c.image();
    ASSERT_NE(xpm, nullptr);
    const QImage image(xpm);
    ASSERT_TRUE(image.valid(c.x, c.y));
    EXPECT_EQ(QColor(image.pixel(c.x, c.y)).name().toStdString(), c.colour) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Pictures, PixelTest, ::testing::ValuesIn(kPixels),
                         [](const auto& info) { return TestName(info.param.what); });

// The version as the program gives it to the toolkit.
TEST(VersionInformation, GivenToTheToolkitWithoutRenamingTheApplication) {
    const QString name_before = QCoreApplication::applicationName();
    DescribeApplication();
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral("1.0.0.1"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QString::fromLatin1(kDesktopEntryId));
    EXPECT_FALSE(QCoreApplication::organizationDomain().isEmpty());
    // The title of the class library's boxes is the program file's name.
    EXPECT_EQ(QCoreApplication::applicationName(), name_before);
    EXPECT_EQ(QCoreApplication::applicationName(),
              QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

}  // namespace
