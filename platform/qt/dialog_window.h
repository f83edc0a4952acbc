// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit window behind a CDialog: hands Esc, the close box and Alt+F4
// to the dialog's command routing as IDCANCEL, and its paint requests to the
// dialog's OnPaint.
#pragma once

#include <QDialog>

class CDialog;

namespace afx {

class DialogWindow : public QDialog {
    Q_OBJECT

public:
    explicit DialogWindow(CDialog& owner);

    void reject() override;  // Esc, the close box, Alt+F4

    // The usual painting of the request being handled.
    void DefaultPaint();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CDialog& owner_;
    QPaintEvent* painting_ = nullptr;
};

}  // namespace afx
