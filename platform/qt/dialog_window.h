// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit window behind a CDialog: hands Esc, the close box and Alt+F4
// to the dialog's command routing as IDCANCEL, and its paint requests to the
// dialog's OnPaint.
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
