// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit window behind a CDialog: hands Esc, the close box and Alt+F4
// to the dialog's command routing as IDCANCEL, and its paint requests to the
// dialog's OnPaint. Ctrl+Tab and Ctrl+Shift+Tab move the focus from any
// control, as Tab and Shift+Tab do from every control but a box that takes
// tabs.
#pragma once

#include <QDialog>

class QIcon;

class CDialog;

namespace afx {

class DialogWindow : public QDialog {
    Q_OBJECT

public:
    explicit DialogWindow(CDialog& owner);

    void reject() override;  // Esc, the close box, Alt+F4
    // The next (or previous) control in the tab order gets the focus.
    void MoveFocus(bool next) { focusNextPrevChild(next); }

    // While a paint request is handled: its usual painting, clearing the
    // window, and drawing an icon's 32 pixel image at (x, y).
    void DefaultPaint();
    void EraseBackground();
    void DrawIcon(int x, int y, const QIcon& icon);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CDialog& owner_;
    QPaintEvent* painting_ = nullptr;
};

}  // namespace afx
