// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows runner: quillvane-cli.exe started with CreateProcessW, its
// arguments passed as UTF-16 on a command line quoted the way the C runtime
// splits it, its standard streams on anonymous pipes served by threads.
// For the size question the tool runs in a console of this process's own,
// where the replies are typed as key events and what the console shows is
// read back from its screen.
#include "tests/cli/process_runner.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <thread>

#include "platform/win32/text_encoding.h"

namespace quillvane::cli_test {

namespace {

// Runs the command line tool as a child process and collects its output, error text and exit code
// in two ways. RunCli puts the standard streams on pipes, while RunCliOnTerminal allocates a
// console and can put standard input and error on it, answering prompts as they appear. Both close
// their copies of the child's pipe ends right after the start, move pipe data on threads while the
// main thread waits, and join those threads before reading the results. Past the time limit the
// child is killed, which also lets the threads finish.
constexpr DWORD kTimeLimitMilliseconds = 5 * 60 * 1000;  // a guard against a hang only

// One argument as the C runtime's command-line splitting reads it back.
std::wstring Quote(const std::wstring& arg) {
    // An empty argument must be quoted, or it would vanish from the command line. Backslashes
    // alone need no quotes: C:\a\b passes unchanged, since they are special only in front of a
    // quote mark.
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
    std::wstring quoted = L"\"";
    // No end test here: the loop leaves through the break below, after any trailing backslashes
    // have been counted.
    for (auto it = arg.begin();; ++it) {
        std::size_t backslashes = 0;
        while (it != arg.end() && *it == L'\\') {
            ++it;
            ++backslashes;
        }
        if (it == arg.end()) {
            quoted.append(backslashes * 2, L'\\');
            break;
        }
        // A run of n backslashes before a quote mark becomes 2n + 1: one backslash and a quote
        // turn into three backslashes and a quote, which reads back as the original two
        // characters.
        if (*it == L'"') {
            quoted.append(backslashes * 2 + 1, L'\\');
        } else {
            quoted.append(backslashes, L'\\');
        }
        quoted.push_back(*it);
    }
    quoted.push_back(L'"');
    return quoted;
}

// Nulling the caller's variable makes a second call harmless, so the cleanup at the end can name
// handles that were closed earlier. CreateFileW reports failure as INVALID_HANDLE_VALUE, hence
// both tests.
void CloseIfOpen(HANDLE& handle) {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    handle = nullptr;
}

// A pipe whose `child_end` is inherited and whose other end is not.
bool MakePipe(HANDLE& read_end, HANDLE& write_end, bool child_reads) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return false;
    // Both ends are created inheritable, then this process's end is taken back. A child that
    // inherited the write end of its own standard input would never see the end of that input.
    SetHandleInformation(child_reads ? write_end : read_end, HANDLE_FLAG_INHERIT, 0);
    return true;
}

// Returns once every write handle of the pipe is closed, because ReadFile then fails. The sink
// belongs to this thread until it is joined.
void DrainInto(HANDLE handle, std::string& sink) {
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(handle, buffer, sizeof buffer, &got, nullptr) && got > 0) sink.append(buffer, got);
}

}  // namespace

ProcessResult RunCli(const std::vector<std::string>& args, std::string_view input, RunOptions options) {
    ProcessResult result;
    HANDLE in_read = nullptr, in_write = nullptr, out_read = nullptr, out_write = nullptr;
    HANDLE err_read = nullptr, err_write = nullptr;
    if (!MakePipe(in_read, in_write, true) || !MakePipe(out_read, out_write, false) ||
        !MakePipe(err_read, err_write, false)) {
        result.err = "CreatePipe failed";
        return result;
    }
    // A reader that is gone is gone before the child starts.
    if (options.close_stdout) CloseIfOpen(out_read);
    // The file takes the place of the pipe's write end, so the output reader meets the end at once
    // and result.out stays empty. OPEN_EXISTING means the file must already be there.
    if (!options.stdout_path.empty()) {
        CloseIfOpen(out_write);
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        out_write = CreateFileW(afx::win32::WideFromUtf8(options.stdout_path).c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    }

    const std::wstring program = afx::win32::WideFromUtf8(QUILLVANE_CLI_PATH);
    std::wstring command_line = Quote(program);
    for (const std::string& a : args) command_line += L" " + Quote(afx::win32::WideFromUtf8(a));

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in_read;
    startup.hStdOutput = out_write;
    startup.hStdError = err_write;
    PROCESS_INFORMATION process{};
    // Handle inheritance must be on for the standard handles to reach the child. The command line
    // is passed as a writable buffer because CreateProcessW may modify it.
    const BOOL started = CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
    // While a copy of a write end stayed open here, the readers would never see the end of the
    // output, and their joins would hang.
    CloseIfOpen(in_read);
    CloseIfOpen(out_write);
    CloseIfOpen(err_write);
    if (!started) {
        CloseIfOpen(in_write);
        CloseIfOpen(out_read);
        CloseIfOpen(err_read);
        result.err = "CreateProcessW failed";
        return result;
    }
    CloseHandle(process.hThread);

    std::thread out_reader;
    if (out_read != nullptr) out_reader = std::thread([&] { DrainInto(out_read, result.out); });
    std::thread err_reader([&] { DrainInto(err_read, result.err); });
    std::thread writer;
    // With stdin_left_open the write end stays open until the child has ended, so the child sees
    // neither data nor an end of input.
    if (!options.stdin_left_open) {
        writer = std::thread([&] {
            std::size_t written = 0;
            while (written < input.size()) {
                DWORD put = 0;
                // Pieces of at most 1 MiB keep the length within a DWORD: 3,000,000 bytes go as
                // 1,048,576 twice and then 902,848.
                const DWORD want = static_cast<DWORD>(std::min<std::size_t>(input.size() - written, 1 << 20));
                // A failed write means the child no longer reads its input, which is not treated
                // as an error of the run.
                if (!WriteFile(in_write, input.data() + written, want, &put, nullptr)) break;
                written += put;
            }
            // Closing the write end is what tells the child that its input is complete.
            CloseIfOpen(in_write);
        });
    }

    if (WaitForSingleObject(process.hProcess, kTimeLimitMilliseconds) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        // TerminateProcess only starts the termination, so wait until the process is really gone.
        WaitForSingleObject(process.hProcess, INFINITE);
        result.timed_out = true;
    }
    // The threads use local handles, the input view and the result by reference, so they are
    // joined before any of these is closed or returned.
    if (writer.joinable()) writer.join();
    if (out_reader.joinable()) out_reader.join();
    err_reader.join();
    CloseIfOpen(in_write);
    CloseIfOpen(out_read);
    CloseIfOpen(err_read);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    if (!result.timed_out) result.exit_code = static_cast<int>(code);
    return result;
}

bool HavePseudoTerminal() { return true; }

namespace {

// The console's text from its first row to the cursor, rows ended by LF. A
// console keeps no trailing blanks of a row apart, so none are kept.
std::string ConsoleText(HANDLE screen) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(screen, &info)) return "";
    std::string text;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        // The cursor's row is read only up to the cursor and not trimmed, so the blank that ends a
        // waiting "[Y/n] " prompt is kept and can be matched.
        const SHORT width = row == info.dwCursorPosition.Y ? info.dwCursorPosition.X : info.dwSize.X;
        std::wstring line(static_cast<std::size_t>(width), L' ');
        DWORD got = 0;
        if (width > 0) ReadConsoleOutputCharacterW(screen, line.data(), static_cast<DWORD>(width), COORD{0, row}, &got);
        line.resize(got);
        if (row < info.dwCursorPosition.Y) {
            // On an all-blank row the search gives npos, and npos + 1 is 0, so the whole row is
            // erased.
            line.erase(line.find_last_not_of(L' ') + 1);
            line += L'\n';
        }
        text += afx::win32::Utf8FromWide(line);
    }
    return text;
}

// Types `reply` on the console's keyboard: LF as Enter.
void Type(HANDLE input, const std::string& reply) {
    for (const char c : reply) {
        const bool enter = c == '\n';
        INPUT_RECORD keys[2] = {};
        // Each character is a key press followed by its release.
        for (int k = 0; k < 2; ++k) {
            keys[k].EventType = KEY_EVENT;
            keys[k].Event.KeyEvent.bKeyDown = k == 0;
            keys[k].Event.KeyEvent.wRepeatCount = 1;
            keys[k].Event.KeyEvent.wVirtualKeyCode = enter ? VK_RETURN : 0;
            keys[k].Event.KeyEvent.uChar.UnicodeChar = enter ? L'\r' : static_cast<wchar_t>(c);
        }
        DWORD written = 0;
        WriteConsoleInputW(input, keys, 2, &written);
    }
}

std::size_t Count(const std::string& text, const std::string& word) {
    std::size_t n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

}  // namespace

ProcessResult RunCliOnTerminal(const std::vector<std::string>& args, const std::vector<std::string>& replies,
                               const TerminalSetup& setup) {
    ProcessResult result;
    if (!setup.controlling) {
        // A console handle on standard error is always the console the
        // process has: there is no console without one to read from.
        result.err = "no console without a keyboard on Windows";
        return result;
    }
    // A process can be attached to one console at most, so AllocConsole would fail if the old one
    // were kept.
    FreeConsole();
    if (!AllocConsole()) {
        result.err = "AllocConsole failed";
        return result;
    }
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    // Read access is needed as well as write, since ConsoleText reads the screen back through this
    // handle.
    HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                &inherit, OPEN_EXISTING, 0, nullptr);
    HANDLE keyboard = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  &inherit, OPEN_EXISTING, 0, nullptr);
    // Wide enough that no prompt wraps.
    SetConsoleScreenBufferSize(screen, COORD{400, 200});

    // A pair left null marks a stream that is on the console, and the thread setup below tests for
    // that.
    HANDLE in_read = nullptr, in_write = nullptr, out_read = nullptr, out_write = nullptr;
    HANDLE err_read = nullptr, err_write = nullptr;
    MakePipe(out_read, out_write, false);
    if (!setup.stdin_on_terminal) MakePipe(in_read, in_write, true);
    if (!setup.stderr_on_terminal) MakePipe(err_read, err_write, false);

    const std::wstring program = afx::win32::WideFromUtf8(QUILLVANE_CLI_PATH);
    std::wstring command_line = Quote(program);
    for (const std::string& a : args) command_line += L" " + Quote(afx::win32::WideFromUtf8(a));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = setup.stdin_on_terminal ? keyboard : in_read;
    startup.hStdOutput = out_write;
    startup.hStdError = setup.stderr_on_terminal ? screen : err_write;
    PROCESS_INFORMATION process{};
    // No CREATE_NO_WINDOW here: the child has to share the console allocated above.
    const BOOL started = CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process);
    CloseIfOpen(in_read);
    CloseIfOpen(out_write);
    CloseIfOpen(err_write);
    if (started) {
        CloseHandle(process.hThread);
        std::thread out_reader([&] { DrainInto(out_read, result.out); });
        std::thread err_reader;
        if (err_read != nullptr) err_reader = std::thread([&] { DrainInto(err_read, result.err); });
        std::thread writer;
        if (in_write != nullptr) {
            writer = std::thread([&] {
                DWORD put = 0;
                WriteFile(in_write, setup.input.data(), static_cast<DWORD>(setup.input.size()), &put, nullptr);
                CloseIfOpen(in_write);
            });
        }
        // Each new prompt on the screen gets the next reply.
        std::size_t typed = 0;
        DWORD waited = 0;
        while (WaitForSingleObject(process.hProcess, 20) == WAIT_TIMEOUT) {
            // Answered prompts stay on the screen, so the total is compared with the replies
            // given: after one reply a count of 1 types nothing, and a second prompt makes it 2 >
            // 1.
            if (typed < replies.size() && Count(ConsoleText(screen), "[Y/n] ") > typed) Type(keyboard, replies[typed++]);
            waited += 20;
            if (waited >= kTimeLimitMilliseconds) {
                // No break is needed: after the kill the next wait finds the process ended and
                // leaves the loop.
                TerminateProcess(process.hProcess, 1);
                WaitForSingleObject(process.hProcess, INFINITE);
                result.timed_out = true;
            }
        }
        if (writer.joinable()) writer.join();
        out_reader.join();
        if (err_reader.joinable()) err_reader.join();
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hProcess);
        if (!result.timed_out) result.exit_code = static_cast<int>(code);
        // Must come before the screen handle is closed and the console freed.
        if (setup.stderr_on_terminal) result.err = ConsoleText(screen);
    } else {
        result.err = "CreateProcessW failed";
    }
    CloseIfOpen(in_write);
    CloseIfOpen(out_read);
    CloseIfOpen(err_read);
    CloseIfOpen(screen);
    CloseIfOpen(keyboard);
    // Leaves this process without a console, even if it had one before the call.
    FreeConsole();
    return result;
}

}  // namespace quillvane::cli_test
