// The toolkit window behind a CDialog: hands Esc, the close box and Alt+F4
// to the dialog's command routing as IDCANCEL.
#pragma once

#include <QDialog>

class CDialog;

namespace afx {

class DialogWindow : public QDialog {
    Q_OBJECT

public:
    explicit DialogWindow(CDialog& owner);

    void reject() override;  // Esc, the close box, Alt+F4

private:
    CDialog& owner_;
};

}  // namespace afx
