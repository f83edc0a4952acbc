// SPDX-License-Identifier: GPL-3.0-or-later
// The window system on Windows: the program file, the message loop, message
// boxes, help in the default browser, the clipboard, and the program's
// resources (the icon and the logo are resources of the .exe).
#include "platform/window_system.h"

#include <shellapi.h>

#include "platform/clipboard.h"
#include "platform/win32/system_clipboard.h"
#include "platform/win32/text_encoding.h"

namespace afx {

namespace {

class Win32WindowSystem final : public WindowSystem {
public:
    std::string ProgramFile() const override {
        std::wstring path(MAX_PATH, L'\0');
        for (;;) {
            const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
            if (n < path.size()) {
                path.resize(n);
                break;
            }
            path.resize(path.size() * 2);
        }
        return win32::Utf8FromWide(path);
    }
    void Run() override {
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    void BeforeExit() override {}  // the system keeps copied text itself
};

class Win32Clipboard final : public ClipboardService {
public:
    ClipboardWrite PutText(HWND owner, const std::string& bytes) override {
        return win32::PutClipboardText(owner, bytes);
    }
    bool GetText(std::string* bytes) override { return win32::GetClipboardText(nullptr, bytes); }
};

}  // namespace

std::unique_ptr<WindowSystem> StartWindowSystem(int&, char**, const std::string&, int*) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    return std::make_unique<Win32WindowSystem>();
}

HWND ActiveWindow() { return GetActiveWindow(); }

int ShowSystemMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    return MessageBoxW(owner, win32::WideFromUtf8(text).c_str(), win32::WideFromUtf8(caption).c_str(), type);
}

bool OpenHelpPage(const std::string& path, unsigned topic) {
    // A file: URL with the topic's anchor, for the default browser; where
    // no program takes such URLs, the page itself by its file type (opened
    // at its top).
    const std::wstring file = win32::WideFromUtf8(path);
    std::wstring url = L"file:///";
    for (wchar_t c : file) url += c == L'\\' ? L'/' : c;
    url += L"#topic-" + std::to_wstring(topic);
    for (const std::wstring& target : {url, file}) {
        const auto result = reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        if (result > 32) return true;
    }
    return false;
}

ClipboardService& SystemClipboard() {
    static Win32Clipboard clipboard;
    return clipboard;
}

void DescribeApplication(const ApplicationIdentity&) {}  // the version resource says it

HICON LoadIcon(int id) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON,
                                         GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_SHARED));
}

HBITMAP LoadBitmap(int id) {
    return static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_SHARED));
}

}  // namespace afx
