// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/process_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <utility>

extern char** environ;

namespace quillvane::cli_test {

namespace {

// Only a guard against a tool that hangs: a run that ends is never cut
// short, however slow the machine is.
constexpr auto kTimeLimit = std::chrono::minutes(5);

// A child that exits before reading all its input must not kill the test
// runner with SIGPIPE.
void IgnoreSigpipe() { signal(SIGPIPE, SIG_IGN); }

std::vector<char*> MakeArgv(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(QUILLVANE_CLI_PATH));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// Appends what is ready on `fd`; closes it at end of file or on an error
// (a pseudo-terminal master reports EIO once the child side is gone).
void Drain(int& fd, std::string& sink) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            sink.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        CloseFd(fd);
        return;
    }
}

void Reap(pid_t pid, bool kill_it, ProcessResult& result) {
    if (kill_it) {
        kill(pid, SIGKILL);
        result.timed_out = true;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.term_signal = WTERMSIG(status);
}

int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

ProcessResult RunCli(const std::vector<std::string>& args, std::string_view input,
                     RunOptions options) {
    IgnoreSigpipe();
    ProcessResult result;
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        std::abort();
    }

    // A reader that is gone is gone before the child starts: its first write
    // meets a closed pipe, however soon it comes.
    if (options.close_stdout) CloseFd(out[0]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    if (options.stdout_path.empty()) {
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.stdout_path.c_str(),
                                         O_WRONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<char*> argv = MakeArgv(args);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, QUILLVANE_CLI_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        close(in[1]);
        CloseFd(out[0]);
        close(err[0]);
        result.err = "posix_spawn failed";
        return result;
    }

    int to_child = in[1];
    int from_out = out[0];
    int from_err = err[0];
    int held_open = -1;
    if (options.stdin_left_open) std::swap(held_open, to_child);
    std::size_t written = 0;
    if (input.empty()) CloseFd(to_child);
    for (int fd : {to_child, from_out, from_err}) {
        if (fd >= 0) SetNonBlocking(fd);
    }

    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    bool late = false;
    while (to_child >= 0 || from_out >= 0 || from_err >= 0) {
        pollfd fds[3] = {{to_child, POLLOUT, 0}, {from_out, POLLIN, 0}, {from_err, POLLIN, 0}};
        const int ready = poll(fds, 3, MillisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            late = true;
            break;
        }
        if (fds[0].revents != 0) {
            const ssize_t put = write(to_child, input.data() + written, input.size() - written);
            if (put > 0) written += static_cast<std::size_t>(put);
            if ((put < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) {
                CloseFd(to_child);  // done, or the child stopped reading
            }
        }
        if (fds[1].revents != 0) Drain(from_out, result.out);
        if (fds[2].revents != 0) Drain(from_err, result.err);
    }
    CloseFd(to_child);
    CloseFd(from_out);
    CloseFd(from_err);
    Reap(pid, late, result);
    CloseFd(held_open);
    return result;
}

bool HavePseudoTerminal() {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) return false;
    close(master);
    return true;
}

ProcessResult RunCliOnTerminal(const std::vector<std::string>& args,
                               const std::vector<std::string>& replies,
                               const TerminalSetup& setup) {
    IgnoreSigpipe();
    ProcessResult result;
    int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char slave_name[128];
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 ||
        ptsname_r(master, slave_name, sizeof slave_name) != 0) {
        result.err = "no pseudo-terminal";
        return result;
    }
    // Opened here, not in the child, so that the terminal has its other end
    // from the start: a master whose slave is not yet open reports a hang-up.
    const int slave = open(slave_name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) std::abort();
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        std::abort();
    }
    std::vector<char*> argv = MakeArgv(args);

    const pid_t pid = fork();
    if (pid == 0) {
        // A new session; with `controlling` the slave becomes its controlling
        // terminal, so that the child's /dev/tty is this terminal.
        setsid();
        if (setup.controlling && ioctl(slave, TIOCSCTTY, 0) != 0) _exit(127);
        dup2(setup.stdin_on_terminal ? slave : in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(setup.stderr_on_terminal ? slave : err[1], STDERR_FILENO);
        execv(QUILLVANE_CLI_PATH, argv.data());
        _exit(127);
    }
    close(slave);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    int to_child = in[1];
    int from_out = out[0];
    int from_err = err[0];
    std::size_t written = 0;
    if (setup.stdin_on_terminal || setup.input.empty()) CloseFd(to_child);
    for (int fd : {master, to_child, from_out, from_err}) {
        if (fd >= 0) SetNonBlocking(fd);
    }

    std::string terminal;
    std::size_t prompts_answered = 0;
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    bool late = false;
    while (master >= 0 || from_out >= 0 || from_err >= 0) {
        pollfd fds[4] = {{master, POLLIN, 0},
                         {from_out, POLLIN, 0},
                         {from_err, POLLIN, 0},
                         {to_child, POLLOUT, 0}};
        const int ready = poll(fds, 4, MillisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            late = true;
            break;
        }
        if (fds[0].revents != 0) Drain(master, terminal);
        if (fds[1].revents != 0) Drain(from_out, result.out);
        if (fds[2].revents != 0) Drain(from_err, result.err);
        if (fds[3].revents != 0) {
            const std::string& input = setup.input;
            const ssize_t put = write(to_child, input.data() + written, input.size() - written);
            if (put > 0) written += static_cast<std::size_t>(put);
            if ((put < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) {
                CloseFd(to_child);
            }
        }

        // Type the next reply for every prompt not yet answered.
        std::size_t prompts = 0;
        for (std::size_t at = terminal.find("[Y/n] "); at != std::string::npos;
             at = terminal.find("[Y/n] ", at + 1)) {
            ++prompts;
        }
        while (master >= 0 && prompts_answered < prompts && prompts_answered < replies.size()) {
            const std::string& reply = replies[prompts_answered++];
            if (write(master, reply.data(), reply.size()) < 0) break;
        }
    }
    CloseFd(master);
    CloseFd(to_child);
    CloseFd(from_out);
    CloseFd(from_err);
    Reap(pid, late, result);

    // The terminal turns each LF into CR LF; give the text back with LF only.
    if (setup.stderr_on_terminal) {
        result.err.clear();
        for (char c : terminal) {
            if (c != '\r') result.err.push_back(c);
        }
    }
    return result;
}

}  // namespace quillvane::cli_test
