// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/display_check.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QApplication>
#include <QByteArray>

namespace afx {

namespace {

// Turns a missing display into one readable line, at two points. Before the toolkit starts,
// MissingDisplay judges by the command line and the environment alone. While QApplication is
// constructed, HoldOrFail is the message handler: a fatal message prints the line and ends the
// process, and the others wait in the list behind g_held until StartApplicationOrExit replays
// them.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The window system asked for with -platform or QT_QPA_PLATFORM, or "".
std::string RequestedPlatform(int argc, char** argv) {
    // Stops one short of the end, so a last argument "-platform" without a value is passed over.
    // The first match wins over the environment.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0) return argv[i + 1];
    }
    return Environment("QT_QPA_PLATFORM");
}

// Held back while the toolkit starts.
struct HeldMessage {
    QtMsgType type;
    // These pointers are kept as the context gave them, not copied, so they must stay valid until
    // the replay.
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};
std::vector<HeldMessage>* g_held = nullptr;
std::string g_program;

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The toolkit could not start a window system: say it in one line.
        const std::string display = Environment("DISPLAY");
        const std::string why = display.empty() ? "the toolkit could not start a window system"
                                                : "cannot connect to display '" + display + "'";
        const std::string line = NoDisplayMessage(g_program, why) + "\n";
        (void)!write(2, line.data(), line.size());
        // Leaves without running exit handlers or static destructors while QApplication is half
        // built. The line went out through write, so no stdio buffer is lost.
        _exit(1);
    }
    if (g_held) g_held->push_back({type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

std::string NoDisplayMessage(const std::string& program, const std::string& why) {
    return program + ": no display found (" + why +
           "); start it from a desktop session, or in a virtual X server: xvfb-run " + program;
}

std::string MissingDisplay(int argc, char** argv) {
    const std::string platform = RequestedPlatform(argc, argv);
    // Another window system (offscreen, vnc, a list to try) decides itself.
    if (!platform.empty() && platform != "xcb" && platform != "wayland") return {};
    if (platform == "xcb" && Environment("DISPLAY").empty()) return "DISPLAY is not set";
    if (platform == "wayland" && Environment("WAYLAND_DISPLAY").empty()) return "WAYLAND_DISPLAY is not set";
    // Reached when no platform was named, or when the named one has its variable set: "xcb" with
    // DISPLAY ":0" falls through to the empty result.
    if (Environment("DISPLAY").empty() && Environment("WAYLAND_DISPLAY").empty()) {
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    return {};
}

std::unique_ptr<QApplication> StartApplicationOrExit(int& argc, char** argv, const std::string& program) {
    std::vector<HeldMessage> held;
    g_held = &held;
    g_program = program;
    const QtMessageHandler previous = qInstallMessageHandler(HoldOrFail);
    auto application = std::make_unique<QApplication>(argc, argv);
    // Must come before the replay: with HoldOrFail still installed, replayed messages could be
    // appended to the list being walked.
    qInstallMessageHandler(previous);
    g_held = nullptr;
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(message.file, message.line, message.function, message.category);
        if (previous) previous(message.type, context, message.text);
        else std::fprintf(stderr, "%s\n", qPrintable(message.text));
    }
    return application;
}

}  // namespace afx
