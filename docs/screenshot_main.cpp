// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a picture of the converter window, as it looks after a conversion,
// to the PNG file named on the command line.
#include <QApplication>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

#include "app/program_resources.h"
#include "dialog/converter_dlg.h"
#include "dialog/control_ids.h"
#include "platform/qt/native_dialog.h"
#include "platform/qt/text_box.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    RegisterProgramResources();
    CConverterDlg dlg;
    if (!dlg.Create()) return 1;
    auto* html = afx::WindowOf(dlg.native_window())->findChild<afx::TextBox*>(QStringLiteral("IDC_HTML_CODE"));
    html->SetBytes("<table class=\"list\">\r\n  <tr>\r\n    <td>Name</td>\r\n    <td><%= name %></td>\r\n  </tr>\r\n</table>");
    dlg.OnCommand(IDC_CONVERT);
    app.processEvents();
    const bool saved = afx::WindowOf(dlg.native_window())->grab().save(QString::fromLocal8Bit(argv[1]), "PNG");
    dlg.DestroyWindow();
    return saved ? 0 : 1;
}
