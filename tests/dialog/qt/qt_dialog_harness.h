// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog harness with the Qt window in reach: widgets found by object
// name, for the tests about what only the Qt window has.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "dialog_harness.h"
#include "platform/qt/native_dialog.h"
#include "platform/qt/text_box.h"

class QtDialogTest : public DialogTest {
protected:
    QDialog* window() { return afx::WindowOf(dlg.native_window()); }
    template <class W = QWidget>
    W* Find(const char* name) {
        W* widget = window()->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    afx::TextBox* HtmlBox() { return Find<afx::TextBox>("IDC_HTML_CODE"); }
    afx::TextBox* PreviewBox() { return Find<afx::TextBox>("IDC_ASP_CODE"); }
};
