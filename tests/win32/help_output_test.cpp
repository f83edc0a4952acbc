// SPDX-License-Identifier: GPL-3.0-or-later
// quillvane.exe --help where no one redirected its output: run from a
// console, the text goes to that console; with neither a console nor an
// open standard output, it goes in a message box, which OK closes.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "platform/win32/text_encoding.h"

namespace {

constexpr DWORD kHangMilliseconds = 5 * 60 * 1000;  // only a hang reaches it

// quillvane.exe --help with no standard handles at all, in this process's
// console if it has one.
PROCESS_INFORMATION StartHelp() {
    std::wstring command_line = L"\"" + afx::win32::WideFromUtf8(QUILLVANE_EXE_PATH) + L"\" --help";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;  // all three null
    PROCESS_INFORMATION process{};
    EXPECT_TRUE(CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                               &startup, &process))
        << GetLastError();
    return process;
}

DWORD EndOf(PROCESS_INFORMATION& process) {
    EXPECT_EQ(WaitForSingleObject(process.hProcess, kHangMilliseconds), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

struct BoxSearch {
    DWORD process_id;
    HWND found;
};

BOOL CALLBACK FindBoxOf(HWND window, LPARAM search_address) {
    auto* search = reinterpret_cast<BoxSearch*>(search_address);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t class_name[16] = {};
    GetClassNameW(window, class_name, 16);
    if (owner == search->process_id && std::wstring(class_name) == L"#32770" && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The message box `process` shows, or nullptr once it has ended without one.
HWND BoxOrEnd(const PROCESS_INFORMATION& process) {
    BoxSearch search{process.dwProcessId, nullptr};
    for (DWORD waited = 0; search.found == nullptr && waited < kHangMilliseconds; waited += 50) {
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) break;
        EnumWindows(FindBoxOf, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) Sleep(50);
    }
    return search.found;
}

TEST(HelpOutput, WithNoConsoleAndNoOutputTheTextIsInABoxThatOkCloses) {
    FreeConsole();  // as a program started from the desktop has none
    PROCESS_INFORMATION process = StartHelp();
    ASSERT_NE(process.hProcess, nullptr);
    BoxSearch search{process.dwProcessId, BoxOrEnd(process)};
    ASSERT_NE(search.found, nullptr) << "no message box showed";
    wchar_t caption[64] = {};
    GetWindowTextW(search.found, caption, 64);
    EXPECT_EQ(std::wstring(caption), L"Quillvane");
    // The box's text is its static control of id 0xFFFF.
    wchar_t text[4096] = {};
    GetDlgItemTextW(search.found, 0xFFFF, text, 4096);
    const std::string shown = afx::win32::Utf8FromWide(text);
    EXPECT_EQ(shown.rfind("Usage: quillvane [OPTION]\n", 0), 0u) << shown;
    EXPECT_NE(shown.find("The window opens on the Windows desktop."), std::string::npos) << shown;
    PostMessageW(search.found, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(EndOf(process), 0u);
}

// The console's text from its first row to the cursor, rows joined by LF
// with their trailing blanks dropped.
std::string ConsoleText(HANDLE screen) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(screen, &info)) return "";
    std::string text;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD got = 0;
        ReadConsoleOutputCharacterW(screen, line.data(), static_cast<DWORD>(line.size()), COORD{0, row}, &got);
        line.resize(got);
        line.erase(line.find_last_not_of(L' ') + 1);
        text += afx::win32::Utf8FromWide(line) + "\n";
    }
    return text;
}

TEST(HelpOutput, RunFromAConsoleTheTextGoesToThatConsole) {
    FreeConsole();
    ASSERT_TRUE(AllocConsole()) << GetLastError();
    const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(screen, INVALID_HANDLE_VALUE);
    // Wide enough that no line of the help wraps.
    SetConsoleScreenBufferSize(screen, COORD{200, 300});
    PROCESS_INFORMATION process = StartHelp();
    ASSERT_NE(process.hProcess, nullptr);
    if (const HWND box = BoxOrEnd(process)) {
        ADD_FAILURE() << "the text went in a box, not to the console";
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    EXPECT_EQ(EndOf(process), 0u);
    const std::string shown = ConsoleText(screen);
    EXPECT_NE(shown.find("Usage: quillvane [OPTION]\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\nThe window opens on the Windows desktop. For scripts and batch files,\n"),
              std::string::npos)
        << shown;
    CloseHandle(screen);
    FreeConsole();
}

}  // namespace
