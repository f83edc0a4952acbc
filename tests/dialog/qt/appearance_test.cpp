// SPDX-License-Identifier: GPL-3.0-or-later
// How the window looks on a Linux desktop: readable code boxes under light
// and dark palettes, group boxes beneath what they frame, no stale scroll
// range, and a top-level window of its own.
#include <QGroupBox>
#include <QWindow>
#include <Qsci/qscilexer.h>

#include "qt_dialog_harness.h"
#include "platform/qt/code_colours.h"

namespace {

// Compares the colours, stacking order, scroll width and window type of the Qt window with what a
// desktop user should meet. The contrast tests take plain colours and need no window; they check
// the same ContrastRatio and kMinimumContrast that the palette test then applies to the styles
// read back from the two Scintilla boxes. The remaining tests ask the live window: its child list
// for what lies on top, the boxes for their scroll width after a repaint, and its handle for a
// transient parent.
QColor FromScintilla(long bgr) {
    // Scintilla keeps red in the low byte, so 0x292623 comes back as red 0x23, green 0x26, blue
    // 0x29.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

TEST(ContrastRatio, FollowsTheWcagFormula) {
    // The formula is (lighter + 0.05) / (darker + 0.05) on relative luminance, so white on black
    // gives 1.05 / 0.05 = 21, and equal colours give 1.
    EXPECT_NEAR(afx::ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(afx::ContrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
    // These greys are one step apart and fall on either side of WCAG's 4.5 to 1; the tolerance is
    // small enough to tell them apart.
    EXPECT_NEAR(afx::ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    EXPECT_NEAR(afx::ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
}

TEST(ContrastRatio, ReadableMovesAColourOnlyAsFarAsNeeded) {
    const QColor dark_page(0x23, 0x26, 0x29);
    // Mid-grey is the hard page: white on it reaches about 3.95 and black about 5.32, so there is
    // more room towards black.
    for (const QColor& page : {QColor(Qt::white), dark_page, QColor(0x80, 0x80, 0x80)}) {
        for (const QColor& colour : {QColor(0x00, 0x00, 0x80), QColor(0x80, 0x80, 0x00), QColor(Qt::black),
                                     QColor(Qt::white), QColor(0xff, 0x00, 0x00)}) {
            const QColor readable = afx::Readable(colour, page);
            EXPECT_GE(afx::ContrastRatio(readable, page), afx::kMinimumContrast)
                << colour.name().toStdString() << " on " << page.name().toStdString();
            // A colour that already has the contrast must come back unchanged, as black on white
            // does.
            if (afx::ContrastRatio(colour, page) >= afx::kMinimumContrast) EXPECT_EQ(readable, colour);
        }
    }
}

struct PaletteCase {
    const char* name;
    QColor window, base, text;
};

class CodeBoxColours : public QtDialogTest, public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(CodeBoxColours, EveryStyleIsReadableOnItsBackground) {
    const PaletteCase& c = GetParam();
    QPalette palette = window()->palette();
    palette.setColor(QPalette::Window, c.window);
    palette.setColor(QPalette::Base, c.base);
    palette.setColor(QPalette::Text, c.text);
    palette.setColor(QPalette::WindowText, c.text);
    // The window already exists here, so its boxes have to follow a palette that changes while
    // they live.
    window()->setPalette(palette);
    ConvertText("<%@ Language=VBScript %>\r\n<p class=\"x\">&amp; <%= name %></p>\r\n"
                "<script>var a = 'b'; // c\r\n</script><!-- note -->");

    for (afx::TextBox* box : {HtmlBox(), PreviewBox()}) {
        QsciLexer* lexer = box->lexer();
        ASSERT_NE(lexer, nullptr);
        const QColor page = FromScintilla(box->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK,
                                                             QsciScintillaBase::STYLE_DEFAULT));
        EXPECT_EQ(page, c.base) << "the page is the palette's";
        // Styles are read by number from the box's style table, so those that the sample text
        // never uses are measured too.
        for (int style = 0; style < 256; ++style) {
            // A lexer gives an empty description for a style it does not use. STYLE_DEFAULT is
            // kept regardless, because it colours the page itself.
            if (style != QsciScintillaBase::STYLE_DEFAULT && lexer->description(style).isEmpty()) continue;
            const QColor fore = FromScintilla(box->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style));
            // A style may have a background of its own, so the text is measured against that and
            // not against the page.
            const QColor back = FromScintilla(box->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, style));
            EXPECT_GE(afx::ContrastRatio(fore, back), afx::kMinimumContrast)
                << box->objectName().toStdString() << " style " << style << " ("
                << lexer->description(style).toStdString() << "): " << fore.name().toStdString()
                << " on " << back.name().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, CodeBoxColours,
                         ::testing::Values(PaletteCase{"Light", QColor(0xef, 0xef, 0xef), QColor(Qt::white),
                                                       QColor(Qt::black)},
                                           PaletteCase{"BreezeDark", QColor(0x31, 0x36, 0x3b),
                                                       QColor(0x23, 0x26, 0x29), QColor(0xfc, 0xfc, 0xfc)},
                                           PaletteCase{"Darker", QColor(0x20, 0x20, 0x20),
                                                       QColor(0x10, 0x10, 0x10), QColor(0xd0, 0xd0, 0xd0)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QtDialogTest, GroupBoxesLieBeneathTheControlsTheyFrame) {
    // Qt keeps sibling widgets in this list in stacking order, so a lower index means further
    // down.
    const QObjectList stack = window()->children();  // bottom first
    int framed = 0;
    for (QGroupBox* group : window()->findChildren<QGroupBox*>()) {
        for (QObject* object : stack) {
            auto* control = qobject_cast<QWidget*>(object);
            // Siblings share the window's coordinates, so their geometries compare directly.
            // Children that are not widgets, and controls not wholly inside the frame, are passed
            // over.
            if (control == nullptr || control == group || !group->geometry().contains(control->geometry())) {
                continue;
            }
            ++framed;
            EXPECT_LT(stack.indexOf(group), stack.indexOf(control))
                << group->title().toStdString() << " over " << control->objectName().toStdString();
            const QPoint centre = control->geometry().center();
            // The hit test may return an inner part of the control, such as a viewport, so it is
            // only required not to be the frame.
            EXPECT_NE(window()->childAt(centre), group) << control->objectName().toStdString();
        }
    }
    // Without this count the loops would pass even if no control lay inside a frame.
    EXPECT_GT(framed, 0) << "the Method and Options frames hold controls";
}

// How far the box lets the view scroll across, in pixels.
long ScrollWidth(afx::TextBox* box) { return box->SendScintilla(QsciScintillaBase::SCI_GETSCROLLWIDTH); }

TEST_F(QtDialogTest, ClearLeavesNoScrollRangeOfALongLine) {
    ConvertText(std::string(20000, 'x'));
    // Scintilla measures lines as it paints them, so the scroll width is read only after a forced
    // repaint.
    const auto paint = [this] {
        QApplication::processEvents();
        for (afx::TextBox* box : {HtmlBox(), PreviewBox()}) box->viewport()->repaint();
        QApplication::processEvents();
    };
    paint();
    for (afx::TextBox* box : {HtmlBox(), PreviewBox()}) {
        // Proves that the long line did widen the range; otherwise the check after CLEAR would
        // show nothing.
        ASSERT_GT(ScrollWidth(box), 10 * box->viewport()->width()) << box->objectName().toStdString();
    }
    Click("IDC_CLEAR");
    paint();
    for (afx::TextBox* box : {HtmlBox(), PreviewBox()}) {
        EXPECT_LE(ScrollWidth(box), box->viewport()->width()) << box->objectName().toStdString();
    }
}

TEST_F(QtDialogTest, IsATopLevelWindowOfItsOwn) {
    QDialog* w = window();
    EXPECT_EQ(w->windowType(), Qt::Window) << "not a dialog transient for a hidden leader";
    // The handle is null until the native window has been created, and the next check dereferences
    // it.
    ASSERT_NE(w->windowHandle(), nullptr);
    EXPECT_EQ(w->windowHandle()->transientParent(), nullptr);
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
}

}  // namespace
