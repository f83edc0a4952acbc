// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology is told: the text fields' names, the tips as
// descriptions, and every change of the status line.
#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <vector>

#include "qt_dialog_harness.h"

namespace {

// Queries the dialog through Qt's accessibility interfaces, as a screen reader would. Names and
// descriptions are read straight from each widget's interface. The status line test instead
// records the events Qt sends during one click, then looks for the status widget among their
// senders.
struct NameCase {
    const char* control;
    const char* name;
};

class AccessibleNames : public QtDialogTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(AccessibleNames, TextFieldsAreNamedAfterTheirLabels) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Find<QWidget>(GetParam().control));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name).toStdString(), GetParam().name);
}

// The control name doubles as the test name's suffix, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fields, AccessibleNames,
                         ::testing::Values(NameCase{"IDC_HTML_CODE", "HTML Code"},
                                           NameCase{"IDC_ASP_CODE", "Preview of ASP Code"},
                                           NameCase{"IDC_STRING_NAME", "ASP string name"},
                                           NameCase{"IDC_CHARS_PER_LINE", "chars per line"}),
                         [](const auto& info) { return std::string(info.param.control); });

TEST_F(QtDialogTest, EveryControlWithATipDescribesItselfWithIt) {
    // The texts are compared exactly, spelling included, so changing a tip in the dialog means
    // changing it here too.
    const std::vector<std::pair<const char*, const char*>> tips = {
        {"IDC_CONVERT", "Convert code to ASP"},
        {"IDC_CLEAR", "Clear code"},
        {"IDC_COPY_CODE", "Copy the ASP code to the clipboard"},
        {"IDC_STRING_NAME", "Name of the ASP string"},
        {"IDC_USE_DEFAULT_NAME", "Customize the ASP string"},
        {"IDC_PRESERVE_BREAKS", "Perserve HTML Line breaks"},
        {"IDC_STRIP_WHITESPACE", "Remove extra spaces and tabs between tags"},
        {"IDC_CHARS_PER_LINE", "Lines will be longer than this number (line breaks at closing tags)"},
        {"IDC_METHOD_STRING", "Assign the HTML code to an ASP string"},
        {"IDC_METHOD_WRITE", "Response.Write() the HTML code"},
        {"IDC_ADD_DELIMITERS", "Include ASP delimiters"},
    };
    for (const auto& [control, tip] : tips) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Find<QWidget>(control));
        ASSERT_NE(face, nullptr) << control;
        EXPECT_EQ(face->text(QAccessible::Description).toStdString(), tip) << control;
    }
    // IDOK is not in the table: a control without a tip must report an empty description.
    QAccessibleInterface* exit = QAccessible::queryAccessibleInterface(Find<QWidget>("IDOK"));
    EXPECT_TRUE(exit->text(QAccessible::Description).isEmpty());
}

// Qt takes the update handler as a plain function pointer, which cannot capture a test's local
// list, so the list is reached through this global.
std::vector<std::pair<QObject*, QAccessible::Event>>* g_events = nullptr;

// Copies the object and the type, because the event itself belongs to the caller and may not
// outlive the call. With no list set, the event is dropped.
void Record(QAccessibleEvent* event) {
    if (g_events) g_events->emplace_back(event->object(), event->type());
}

TEST_F(QtDialogTest, StatusChangesAreAnnounced) {
    std::vector<std::pair<QObject*, QAccessible::Event>> events;
    g_events = &events;
    // As when a screen reader is listening: the toolkit passes events on.
    QPlatformAccessibility* bridge = QGuiApplicationPrivate::platformIntegration()->accessibility();
    ASSERT_NE(bridge, nullptr);
    bridge->setActive(true);
    // Installed right before the click and removed right after it, so the list holds only what was
    // sent in between.
    QAccessible::installUpdateHandler(Record);
    Click("IDC_CONVERT");  // no input: the status line changes
    QAccessible::installUpdateHandler(nullptr);
    bridge->setActive(false);
    g_events = nullptr;

    QWidget* status = Find<QWidget>("IDC_STATUS");
    // Shows first that the click really changed the text; otherwise a missing event would prove
    // nothing.
    ASSERT_EQ(Status(), "Error - You must first paste some HTML code");
    // Searches the whole list, since one click can raise events from other widgets and of other
    // types.
    const auto announced = std::find(events.begin(), events.end(),
                                     std::make_pair(static_cast<QObject*>(status), QAccessible::NameChanged));
    EXPECT_NE(announced, events.end());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(status);
    // The event only says that the name changed; a listener then reads the name, which must be the
    // new status text.
    EXPECT_EQ(face->text(QAccessible::Name).toStdString(), Status());
}

}  // namespace
