// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/clipboard_keeper.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <xcb/xcb.h>

namespace afx {

namespace {

// Descriptor on which the keeper reports that it owns the clipboard.
constexpr int kReadyDescriptor = 3;
// How long the program waits at exit for the keeper to take over.
constexpr int kHandOverMilliseconds = 3000;

bool ClipboardManagerRunning() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return false;
    xcb_connection_t* connection = x11->connection();
    static const char kName[] = "CLIPBOARD_MANAGER";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr);
    if (atom == nullptr) return false;
    const xcb_atom_t name = atom->atom;
    free(atom);
    if (name == XCB_ATOM_NONE) return false;  // never interned: nobody owns it
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, name), nullptr);
    const bool running = owner != nullptr && owner->owner != XCB_NONE;
    free(owner);
    return running;
}

bool WriteAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Starts the keeper as a grandchild in a session of its own, so that it is
// nobody's child to wait for and holds no terminal; its standard input is
// `text_fd`, its output goes nowhere, `ready_fd` becomes descriptor 3.
bool StartKeeper(const QByteArray& program, int text_fd, int ready_fd) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (setsid() < 0 || fork() != 0) _exit(0);
        const int null = open("/dev/null", O_RDWR);
        if (null < 0 || dup2(text_fd, 0) < 0 || dup2(null, 1) < 0 || dup2(null, 2) < 0 ||
            dup2(ready_fd, kReadyDescriptor) < 0) {
            _exit(127);
        }
        for (int fd = kReadyDescriptor + 1; fd < 1024; ++fd) close(fd);
        if (chdir("/") != 0) _exit(127);
        signal(SIGHUP, SIG_IGN);
        signal(SIGPIPE, SIG_DFL);
        execl(program.constData(), program.constData(), kClipboardKeeperArgument,
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

}  // namespace

bool HandClipboardToKeeper() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr || !clipboard->ownsClipboard()) return false;
    if (ClipboardManagerRunning()) return false;  // Qt hands the text to it
    const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
    if (data == nullptr || !data->hasText()) return false;
    const QByteArray text = data->text().toUtf8();

    int text_pipe[2], ready_pipe[2];
    if (pipe2(text_pipe, O_CLOEXEC) != 0) return false;
    if (pipe2(ready_pipe, O_CLOEXEC) != 0) {
        close(text_pipe[0]);
        close(text_pipe[1]);
        return false;
    }
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    const bool started = StartKeeper(program, text_pipe[0], ready_pipe[1]);
    close(text_pipe[0]);
    close(ready_pipe[1]);
    bool taken = false;
    if (started) {
        const auto old = signal(SIGPIPE, SIG_IGN);
        const bool sent = WriteAll(text_pipe[1], text.constData(), static_cast<std::size_t>(text.size()));
        close(text_pipe[1]);
        signal(SIGPIPE, old);
        pollfd ready{ready_pipe[0], POLLIN, 0};
        char byte = 0;
        taken = sent && poll(&ready, 1, kHandOverMilliseconds) == 1 && read(ready_pipe[0], &byte, 1) == 1;
    } else {
        close(text_pipe[1]);
    }
    close(ready_pipe[0]);
    return taken;
}

int RunClipboardKeeper(int argc, char** argv) {
    QByteArray text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(0, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(buffer, got);
    }
    QGuiApplication application(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb") || text.isEmpty()) return 1;
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto* data = new QMimeData;
    data->setText(QString::fromUtf8(text));
    clipboard->setMimeData(data, QClipboard::Clipboard);
    QCoreApplication::processEvents();
    if (!clipboard->ownsClipboard()) return 1;
    // Ends as soon as another program takes the clipboard. The news of the
    // new owner may come before the news of the loss: look again shortly.
    const auto end_if_taken = [clipboard] {
        if (!clipboard->ownsClipboard()) QCoreApplication::quit();
    };
    QObject::connect(clipboard, &QClipboard::changed, &application, [end_if_taken](QClipboard::Mode mode) {
        if (mode != QClipboard::Clipboard) return;
        end_if_taken();
        QTimer::singleShot(100, end_if_taken);
    });
    const char owned = 1;
    WriteAll(kReadyDescriptor, &owned, 1);
    close(kReadyDescriptor);
    return application.exec();
}

}  // namespace afx
