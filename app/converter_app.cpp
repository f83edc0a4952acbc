// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/converter_app.h"

#include "dialog/converter_dlg.h"

CConverterApp::CConverterApp() : CWinApp(nullptr) {
    // Where the installed program's help page lies: <prefix>/bin/quillvane
    // and <prefix>/share/quillvane/help/quillvane.html.
    m_strInstalledHelpFolder = "../share/quillvane/help";
}

BOOL CConverterApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControlsStatic();
    {
        CConverterDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();  // however it ends, the program ends the same way
        m_pMainWnd = nullptr;
    }
    return FALSE;
}
