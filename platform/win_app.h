// SPDX-License-Identifier: GPL-3.0-or-later
// The application object and the entry routine that drives it.
#pragma once

#include <functional>
#include <string>

#include "platform/afx_types.h"

class CWnd;
class CDialog;

class CWinApp {
public:
    // Without a name, the application's title is the program file's name
    // without directory and extension.
    explicit CWinApp(const char* app_name = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }
    // Routes a command the main window left unhandled; TRUE when handled.
    virtual BOOL OnCommand(int id);
    // Opens the help of the main window's topic; says so when it cannot.
    void OnHelp();

    CDialog* m_pMainWnd = nullptr;
    std::string m_strAppName;  // the title of the class library's own boxes
    // The help file beside the program: <program dir>/<name>.html.
    std::string m_strHelpFilePath;
    // Where an installed program keeps its help files, relative to the
    // program's folder; looked in after m_strHelpFilePath. Empty: nowhere.
    std::string m_strInstalledHelpFolder;

    // Nothing to do: no ActiveX hosting, and controls are drawn
    // three-dimensional by the system's style.
    void AfxEnableControlContainer() {}
    BOOL Enable3dControlsStatic() { return TRUE; }
};

CWinApp* AfxGetApp();
const std::string& AfxGetAppName();

// A box captioned with the application's title, owned by the active window.
int AfxMessageBox(const std::string& text, UINT type = MB_OK);

// The entry routine: starts the window system (with no display it says so
// and returns 1; see window_system.h), names the application after argv[0]
// (its help file lies beside the running program file), calls InitInstance
// of the one application object and, when it returns FALSE, ExitInstance;
// lets the window system hand over what it must before the process ends
// (on X11 copied code, to a clipboard keeper); returns the exit status.
int AfxWinMain(int argc, char** argv);

namespace afx {
// Help files are HTML pages named like the program file with this extension,
// looked for beside the program, then in the application's installed help
// folder.
inline constexpr const char* kHelpFileExtension = ".html";

// Opens help file `path` at `topic`; false when no viewer could be started.
using HelpLauncher = std::function<bool(const std::string& path, unsigned topic)>;
// Installs a launcher (an empty one: the desktop's browser, OpenHelpPage).
// Returns the old one.
HelpLauncher SetHelpLauncher(HelpLauncher launcher);
// The first of the help file's places that holds the file: `beside` itself,
// then the file of that name in `installed_folder` (relative to the folder
// of `beside`; none when empty). Empty if neither exists.
std::string FindHelpFile(const std::string& beside, const std::string& installed_folder);
// Sets up the application's title (`name`, unless the application has one)
// and its help path: <folder of program_file>/<name>.html.
void NameApplication(CWinApp& app, const std::string& name, const std::string& program_file);
}  // namespace afx
