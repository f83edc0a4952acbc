// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt backend's services: start-up, message boxes, help, the clipboard,
// the application's identity and the resources' handles.
#include "platform/qt/qt_window_system.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <new>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include "platform/clipboard.h"
#include "platform/qt/clipboard_keeper.h"
#include "platform/qt/display_check.h"
#include "platform/qt/qt_handles.h"
#include "platform/resource_registry.h"

namespace afx {

QtWindowSystem::QtWindowSystem(std::unique_ptr<QApplication> application)
    : application_(std::move(application)) {}

QtWindowSystem::~QtWindowSystem() = default;

std::string QtWindowSystem::ProgramFile() const {
    return QCoreApplication::applicationFilePath().toStdString();
}

void QtWindowSystem::Run() { application_->exec(); }

void QtWindowSystem::BeforeExit() { HandClipboardToKeeper(); }

std::unique_ptr<WindowSystem> StartWindowSystem(int& argc, char** argv, const std::string& program_name,
                                                int* exit_status) {
    // Started with the keeper's argument, the program is the keeper.
    if (argc > 1 && std::strcmp(argv[1], kClipboardKeeperArgument) == 0) {
        *exit_status = RunClipboardKeeper(argc, argv);
        return nullptr;
    }
    if (const std::string why = MissingDisplay(argc, argv); !why.empty()) {
        std::fprintf(stderr, "%s\n", NoDisplayMessage(program_name, why).c_str());
        *exit_status = 1;
        return nullptr;
    }
    return std::make_unique<QtWindowSystem>(StartApplicationOrExit(argc, argv, program_name));
}

HWND ActiveWindow() { return qt::HandleOf(QApplication::activeWindow()); }

namespace {

QMessageBox::Icon IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR: return QMessageBox::Critical;
        case MB_ICONQUESTION: return QMessageBox::Question;
        case MB_ICONEXCLAMATION: return QMessageBox::Warning;
        case MB_ICONINFORMATION: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

// Gives the keyboard back to the owner's window when a box closes. A window
// manager does so itself; with none (a bare X server, some kiosk sessions)
// the X focus falls back to the root window, the owner stays inactive, its
// mnemonics do not match, and Alt+letter types the letter into its box.
class GiveFocusBack {
public:
    explicit GiveFocusBack(QWidget* owner) : owner_(owner ? owner->window() : nullptr) {}
    ~GiveFocusBack() {
        if (owner_ && owner_->isVisible()) owner_->activateWindow();
    }
    GiveFocusBack(const GiveFocusBack&) = delete;
    GiveFocusBack& operator=(const GiveFocusBack&) = delete;

private:
    QPointer<QWidget> owner_;
};

}  // namespace

int ShowSystemMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    const GiveFocusBack give_back(qt::WidgetOf(owner));
    QMessageBox box(IconOf(type), QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, qt::WidgetOf(owner));
    box.setTextFormat(Qt::PlainText);
    if ((type & MB_TYPEMASK) == MB_YESNO) {
        QPushButton* yes = box.addButton(QMessageBox::Yes);
        box.addButton(QMessageBox::No);
        box.setDefaultButton(yes);
        box.exec();
        return box.clickedButton() == yes ? IDYES : IDNO;
    }
    box.setDefaultButton(box.addButton(QMessageBox::Ok));
    box.exec();
    return IDOK;
}

bool OpenHelpPage(const std::string& path, unsigned topic) {
    // The desktop's browser, at the topic's anchor.
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
    url.setFragment(QStringLiteral("topic-%1").arg(topic));
    return QDesktopServices::openUrl(url);
}

namespace {

// Qt's clipboard. On X11 the text belongs to this process; Qt hands it to a
// running clipboard manager when the application ends.
class QtClipboard final : public ClipboardService {
public:
    ClipboardWrite PutText(HWND, const std::string& bytes) override {
        QClipboard* clipboard = Clipboard();
        if (clipboard == nullptr) return ClipboardWrite::kOpenFailed;
        try {
            auto data = std::make_unique<QMimeData>();
            data->setText(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
            clipboard->setMimeData(data.release(), QClipboard::Clipboard);
        } catch (const std::bad_alloc&) {
            clipboard->clear(QClipboard::Clipboard);
            return ClipboardWrite::kNoMemory;
        }
        return ClipboardWrite::kCopied;
    }
    bool GetText(std::string* bytes) override {
        QClipboard* clipboard = Clipboard();
        if (clipboard == nullptr) return false;
        const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
        if (data == nullptr || !data->hasText()) return false;
        *bytes = data->text().toStdString();
        return true;
    }

private:
    static QClipboard* Clipboard() {
        return QGuiApplication::instance() != nullptr ? QGuiApplication::clipboard() : nullptr;
    }
};

}  // namespace

ClipboardService& SystemClipboard() {
    static QtClipboard clipboard;
    return clipboard;
}

void DescribeApplication(const ApplicationIdentity& identity) {
    QCoreApplication::setApplicationVersion(QString::fromStdString(identity.version));
    QCoreApplication::setOrganizationName(QString::fromStdString(identity.organisation));
    QCoreApplication::setOrganizationDomain(QString::fromStdString(identity.domain));
    QGuiApplication::setDesktopFileName(QString::fromStdString(identity.desktop_entry));
}

namespace {

// The icons and bitmaps handed out, by id, until the application object
// goes (their images belong to the toolkit, which goes with it).
struct LoadedResources {
    std::map<int, std::unique_ptr<QIcon>> icons;
    std::map<int, std::unique_ptr<QPixmap>> bitmaps;
};

LoadedResources& Loaded() {
    static LoadedResources loaded;
    static const bool registered = [] {
        qAddPostRoutine([] {
            Loaded().icons.clear();
            Loaded().bitmaps.clear();
        });
        return true;
    }();
    (void)registered;
    return loaded;
}

}  // namespace

HICON LoadIcon(int id) {
    if (QCoreApplication::instance() == nullptr) return nullptr;
    auto& icons = Loaded().icons;
    if (auto it = icons.find(id); it != icons.end()) return qt::HandleOf(it->second.get());
    const XpmImage image = IconImage(id);
    if (image == nullptr) return nullptr;
    auto icon = std::make_unique<QIcon>();
    icon->addPixmap(QPixmap(image));
    return qt::HandleOf(icons.emplace(id, std::move(icon)).first->second.get());
}

HBITMAP LoadBitmap(int id) {
    if (QCoreApplication::instance() == nullptr) return nullptr;
    auto& bitmaps = Loaded().bitmaps;
    if (auto it = bitmaps.find(id); it != bitmaps.end()) return qt::HandleOf(it->second.get());
    const XpmImage image = BitmapImage(id);
    if (image == nullptr) return nullptr;
    return qt::HandleOf(bitmaps.emplace(id, std::make_unique<QPixmap>(image)).first->second.get());
}

}  // namespace afx
