// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win_app.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QDialog>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "platform/clipboard_keeper.h"
#include "platform/dialog.h"
#include "platform/display_check.h"
#include "platform/message_box.h"

namespace {

CWinApp* g_app = nullptr;

// The desktop's browser, at the topic's anchor.
bool OpenInBrowser(const std::string& path, unsigned topic) {
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
    url.setFragment(QStringLiteral("topic-%1").arg(topic));
    return QDesktopServices::openUrl(url);
}

afx::HelpLauncher g_help_launcher = OpenInBrowser;

}  // namespace

CWinApp::CWinApp(const char* app_name) {
    if (app_name) m_strAppName = app_name;
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

CWinApp* AfxGetApp() { return g_app; }

const std::string& AfxGetAppName() {
    static const std::string none;
    return g_app ? g_app->m_strAppName : none;
}

int AfxMessageBox(const std::string& text, UINT type) {
    QWidget* owner = QApplication::activeWindow();
    if (owner == nullptr && g_app && g_app->m_pMainWnd) owner = g_app->m_pMainWnd->window();
    return afx::ShowMessageBox(owner, text, AfxGetAppName(), type);
}

BOOL CWinApp::OnCommand(int id) {
    if (id == ID_HELP) {
        OnHelp();
        return TRUE;
    }
    return FALSE;
}

void CWinApp::OnHelp() {
    const unsigned topic =
        HID_BASE_RESOURCE + (m_pMainWnd ? static_cast<unsigned>(m_pMainWnd->dialog_template().id) : 0);
    const std::string path = afx::FindHelpFile(m_strHelpFilePath);
    if (path.empty() || !g_help_launcher(path, topic)) {
        AfxMessageBox("Failed to launch help.", MB_OK | MB_ICONEXCLAMATION);
    }
}

namespace afx {

HelpLauncher SetHelpLauncher(HelpLauncher launcher) {
    HelpLauncher old = g_help_launcher;
    g_help_launcher = launcher ? std::move(launcher) : HelpLauncher(OpenInBrowser);
    return old;
}

std::string FindHelpFile(const std::string& beside) {
    const QFileInfo first(QString::fromStdString(beside));
    for (const QFileInfo& candidate :
         {first, QFileInfo(first.absolutePath() + QStringLiteral("/../share/quillvane/help/") +
                           first.fileName())}) {
        if (candidate.isFile()) return candidate.absoluteFilePath().toStdString();
    }
    return {};
}

void NameApplication(CWinApp& app, const std::string& name, const std::string& program_file) {
    if (app.m_strAppName.empty()) app.m_strAppName = name;
    const QFileInfo program(QString::fromStdString(program_file));
    app.m_strHelpFilePath = (program.absolutePath() + QLatin1Char('/') + QString::fromStdString(name) +
                             QLatin1String(kHelpFileExtension))
                                .toStdString();
}

}  // namespace afx

int AfxWinMain(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], afx::kClipboardKeeperArgument) == 0) {
        return afx::RunClipboardKeeper(argc, argv);
    }
    // The title comes from the name the program was started by.
    const std::string name =
        QFileInfo(QFile::decodeName(argc > 0 ? argv[0] : "")).completeBaseName().toStdString();
    if (const std::string why = afx::MissingDisplay(argc, argv); !why.empty()) {
        std::fprintf(stderr, "%s\n", afx::NoDisplayMessage(name, why).c_str());
        return 1;
    }
    const std::unique_ptr<QApplication> application = afx::StartApplicationOrExit(argc, argv, name);
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return 1;
    // The help file lies beside the running program file, wherever it was
    // started from (by bare name from PATH, by a relative path, by a link).
    afx::NameApplication(*app, name, QCoreApplication::applicationFilePath().toStdString());
    int status = 0;
    if (!app->InitInstance()) {
        status = app->ExitInstance();
    } else {
        // An application that keeps running after InitInstance gets a loop.
        application->exec();
        status = app->ExitInstance();
    }
    afx::HandClipboardToKeeper();
    return status;
}
