// SPDX-License-Identifier: GPL-3.0-or-later
// Every caption shows whole, whatever sans-serif font the desktop gives the
// window: the window is laid out in the font it really uses and widened
// evenly where a caption needs more room than the template gives.
#include <QFontDatabase>
#include <algorithm>
#include <QGroupBox>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include "dialog/converter_template.h"
#include "dialog/control_ids.h"
#include "dialog/status_texts.h"
#include "qt_dialog_harness.h"

namespace {

// Measures, under several desktop fonts, whether the style leaves each caption of the window
// enough pixels. The fixture sets the application font named by the parameter before the base
// set-up and restores the old one after the base tear-down. The test then walks the window's
// direct children, gathers the texts each can show, and compares the two widths that RoomAndNeed
// returns for a text: the space there is and the space it takes.
struct FontCase {
    const char* family;
    int point_size;  // of the desktop's font; the window's own is the template's
};

class CaptionFitTest : public QtDialogTest, public ::testing::WithParamInterface<FontCase> {
protected:
    void SetUp() override {
        const QString family = QString::fromLatin1(GetParam().family);
        // Qt quietly substitutes another family for a missing one, and the widths would then
        // belong to the wrong font.
        ASSERT_TRUE(QFontDatabase::families().contains(family))
            << GetParam().family << " is not installed (scripts/setup.sh installs it)";
        saved_ = QApplication::font();
        // The application font is shared by the whole process, so it has to be in place before the
        // base fixture sets up and must not leak into the next test.
        QApplication::setFont(QFont(family, GetParam().point_size));
        QtDialogTest::SetUp();
    }
    void TearDown() override {
        QtDialogTest::TearDown();
        QApplication::setFont(saved_);
    }

    // The ampersand marks the shortcut letter and takes no width of its own: "&Clear" is measured
    // as "Clear". The copy is needed because remove() changes the string in place.
    static QString Shown(const QString& caption) { return QString(caption).remove(u'&'); }

    // Pixels across that `text` has inside `control` as the style draws it,
    // and the pixels it needs there.
    static std::pair<int, int> RoomAndNeed(QWidget* control, const QString& text) {
        const QFontMetrics metrics = control->fontMetrics();
        QStyle* style = control->style();
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            QStyleOptionButton option;
            // Copies the control's rectangle, state and font metrics into the option, from which
            // the style works out its rectangles.
            option.initFrom(button);
            option.text = button->text();
            const int need = metrics.horizontalAdvance(Shown(text));
            // For check boxes and radio buttons the contents rectangle leaves out the indicator,
            // so it is the room for the caption alone.
            if (qobject_cast<QCheckBox*>(button)) {
                return {style->subElementRect(QStyle::SE_CheckBoxContents, &option, button).width(), need};
            }
            if (qobject_cast<QRadioButton*>(button)) {
                return {style->subElementRect(QStyle::SE_RadioButtonContents, &option, button).width(), need};
            }
            // A push button keeps the style's margins on both sides.
            const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
            // With a text of 50 pixels and a margin of 6, the contents must be at least 62 wide.
            return {style->subElementRect(QStyle::SE_PushButtonContents, &option, button).width(),
                    need + 2 * margin};
        }
        if (auto* group = qobject_cast<QGroupBox*>(control)) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect label = style->subControlRect(QStyle::CC_GroupBox, &option,
                                                      QStyle::SC_GroupBoxLabel, group);
            // The label rectangle may run past the box, where it would be cut off. right() is the
            // last pixel inside, hence the + 1: left 8 and right 107 in a box 100 wide leave 100 -
            // 8 = 92.
            const int visible = std::min(label.right() + 1, group->width()) - label.left();
            return {visible, metrics.horizontalAdvance(text)};
        }
        // What is neither a button nor a group box has to be a QLabel by this point.
        auto* label = qobject_cast<QLabel*>(control);
        int widest = 0;
        // A caption of several lines needs the width of its widest line, not the sum.
        for (const QString& line : text.split(u'\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
        return {label->contentsRect().width(), widest};
    }

    QFont saved_;
};

TEST_P(CaptionFitTest, EveryCaptionFitsItsControl) {
    const afx::DialogTemplate& dialog = ConverterDialogTemplate();
    // The qualified name is needed because the local variable hides the method from its own
    // initialiser.
    QDialog* window = QtDialogTest::window();
    // Direct children only, so inner parts of a box are left out and each geometry is in the
    // window's coordinates.
    const QList<QWidget*> widgets = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : widgets) {
        QString caption;
        if (auto* button = qobject_cast<QAbstractButton*>(control)) caption = button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(control)) caption = group->title();
        else if (auto* label = qobject_cast<QLabel*>(control)) caption = label->text();
        QStringList texts;
        if (!caption.isEmpty()) texts << caption;
        if (control->objectName() == "IDC_STATUS") {
            for (const auto& c : dialog.controls) {
                // The status line changes its text at run time, so the further texts the template
                // lists for it must fit as well.
                if (c.id == IDC_STATUS) for (const std::string& t : c.also_shows) texts << QString::fromStdString(t);
            }
            // Guards the list itself: if the opening prompt were missing from it, the widths below
            // would be checked against too few texts.
            EXPECT_TRUE(texts.contains(QString::fromLatin1(kInitialPrompt)));
        }
        for (const QString& text : texts) {
            const auto [room, need] = RoomAndNeed(control, text);
            EXPECT_GE(room, need) << text.toStdString() << " in " << GetParam().family;
        }
        // The widened template still holds every control inside the window.
        EXPECT_LE(control->geometry().right(), window->width() - 1) << control->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, CaptionFitTest,
                         ::testing::Values(FontCase{"DejaVu Sans", 9}, FontCase{"Liberation Sans", 9},
                                           FontCase{"Noto Sans", 9}, FontCase{"DejaVu Sans", 12},
                                           FontCase{"Noto Sans", 12}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "DejaVu Sans" at 9 becomes "DejaVu_Sans_9pt". The size keeps the
                             // names unique where a family occurs twice.
                             std::string name = std::string(info.param.family) + "_" +
                                                std::to_string(info.param.point_size) + "pt";
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
