// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win_app.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/window_system.h"

namespace {

// Keeps the registered application object and carries the program from start to exit: AfxWinMain
// starts the window system, names the application, runs InitInstance, then either leaves or enters
// the event loop. The CWinApp constructor stores the object in g_app, so one must exist before
// AfxWinMain asks for it. Naming also sets the help path, which OnHelp later resolves through
// FindHelpFile and passes to the replaceable launcher.
CWinApp* g_app = nullptr;

afx::HelpLauncher g_help_launcher = afx::OpenHelpPage;

// A path as the file system spells it, from bytes (UTF-8 on Windows too).
std::filesystem::path PathOf(const std::string& bytes) {
    // Going through char8_t makes the path constructor read the bytes as UTF-8 instead of the
    // platform's narrow encoding.
    return std::filesystem::path(std::u8string(bytes.begin(), bytes.end()));
}

std::string BytesOf(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

CWinApp::CWinApp(const char* app_name) {
    if (app_name) m_strAppName = app_name;
    g_app = this;
}

CWinApp::~CWinApp() {
    // A later-constructed application may have taken over g_app; destroying an earlier one must
    // not unregister it.
    if (g_app == this) g_app = nullptr;
}

CWinApp* AfxGetApp() { return g_app; }

const std::string& AfxGetAppName() {
    static const std::string none;
    return g_app ? g_app->m_strAppName : none;
}

int AfxMessageBox(const std::string& text, UINT type) {
    HWND owner = afx::ActiveWindow();
    if (owner == nullptr && g_app && g_app->m_pMainWnd) owner = g_app->m_pMainWnd->GetSafeHwnd();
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
    const std::string path = afx::FindHelpFile(m_strHelpFilePath, m_strInstalledHelpFolder);
    // An empty path short-circuits to the message, so the launcher is never called without a file.
    if (path.empty() || !g_help_launcher(path, topic)) {
        AfxMessageBox("Failed to launch help.", MB_OK | MB_ICONEXCLAMATION);
    }
}

namespace afx {

HelpLauncher SetHelpLauncher(HelpLauncher launcher) {
    HelpLauncher old = g_help_launcher;
    // OnHelp calls the launcher unchecked, so an empty function, which would throw when called, is
    // replaced by the default.
    g_help_launcher = launcher ? std::move(launcher) : HelpLauncher(OpenHelpPage);
    return old;
}

std::string FindHelpFile(const std::string& beside, const std::string& installed_folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path first = fs::absolute(PathOf(beside), error).lexically_normal();
    if (error) return {};
    if (fs::is_regular_file(first, error)) return BytesOf(first);
    if (installed_folder.empty()) return {};
    // With beside at /opt/app/bin/app.html and the folder ../share/doc, this gives
    // /opt/app/share/doc/app.html.
    const fs::path installed = (first.parent_path() / PathOf(installed_folder) / first.filename()).lexically_normal();
    return fs::is_regular_file(installed, error) ? BytesOf(installed) : std::string();
}

void NameApplication(CWinApp& app, const std::string& name, const std::string& program_file) {
    namespace fs = std::filesystem;
    if (app.m_strAppName.empty()) app.m_strAppName = name;
    std::error_code error;
    fs::path folder = fs::absolute(PathOf(program_file), error).lexically_normal().parent_path();
    // Built from the passed name, not m_strAppName, so a title given to the constructor leaves the
    // help file's name unchanged.
    app.m_strHelpFilePath = BytesOf(folder / PathOf(name + kHelpFileExtension));
}

}  // namespace afx

int AfxWinMain(int argc, char** argv) {
    // The title comes from the name the program was started by.
    const std::string name = argc > 0 ? BytesOf(PathOf(argv[0]).stem()) : std::string();
    int status = 1;
    const std::unique_ptr<afx::WindowSystem> system = afx::StartWindowSystem(argc, argv, name, &status);
    if (!system) return status;
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return 1;
    // The help file lies beside the running program file, wherever it was
    // started from (by bare name from PATH, by a relative path, by a link).
    afx::NameApplication(*app, name, system->ProgramFile());
    if (!app->InitInstance()) {
        status = app->ExitInstance();
    } else {
        // An application that keeps running after InitInstance gets a loop.
        system->Run();
        status = app->ExitInstance();
    }
    // Reached whether or not the loop ran, after ExitInstance and while the window system object
    // still exists.
    system->BeforeExit();
    return status;
}
