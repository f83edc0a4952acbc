/*
 * Passes the toolkit's reject to the owner as IDCANCEL, without closing the window itself.
 */
#include "platform/dialog_window.h"

#include "platform/dialog.h"

namespace afx {

DialogWindow::DialogWindow(CDialog& owner) : QDialog(nullptr), owner_(owner) {}

void DialogWindow::reject() { owner_.OnCommand(IDCANCEL); }

}  // namespace afx
