// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/native_dialog.h"

#include <algorithm>
#include <string>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QToolTip>

#include "platform/dialog.h"
#include "platform/qt/caption_fit.h"
#include "platform/qt/dialog_font.h"
#include "platform/qt/qt_handles.h"
#include "platform/qt/screen_fit.h"
#include "platform/qt/tool_tip_placement.h"
#include "platform/resource_registry.h"

namespace afx {

namespace {

bool Has(const ControlTemplate& c, uint32_t s) { return (c.styles & s) == s; }

// Catches the tool-tip requests of the dialog and of every control, so that
// disabled controls and controls inside group boxes are asked about too.
class ToolTipFilter : public QObject {
public:
    ToolTipFilter(CDialog& dialog, QWidget* window) : dialog_(dialog), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* help = static_cast<QHelpEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr) return false;
        const QPoint pos = widget == window_ ? help->pos() : widget->mapTo(window_, help->pos());
        CWnd* control = dialog_.ToolTipHitTest(POINT{pos.x(), pos.y()});
        const std::string text = control ? dialog_.ToolTipText(control) : std::string();
        if (text.empty()) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        QWidget* target = qt::WidgetOf(control->GetSafeHwnd());
        QToolTip::showText(help->globalPos(), QString::fromStdString(text), target);
        // Every tip, a button's as well as a box's, stands centred below its
        // control rather than at the pointer.
        if (QWidget* tip = ShownToolTip()) PlaceCentredBelow(tip, target);
        return true;
    }

private:
    CDialog& dialog_;
    QWidget* window_;
};

QKeySequence SequenceOf(KeyChord keys) {
    int modifiers = 0;
    if (keys.ctrl) modifiers |= Qt::CTRL;
    if (keys.shift) modifiers |= Qt::SHIFT;
    if (keys.alt) modifiers |= Qt::ALT;
    int key = keys.key;
    switch (keys.key) {
        case VK_TAB: key = Qt::Key_Tab; break;
        case VK_RETURN: key = Qt::Key_Return; break;
        case VK_ESCAPE: key = Qt::Key_Escape; break;
        case VK_BACK: key = Qt::Key_Backspace; break;
        case VK_END: key = Qt::Key_End; break;
        case VK_F1: key = Qt::Key_F1; break;
        default: break;  // letters and digits are their ASCII codes in both
    }
    return QKeySequence(QKeyCombination::fromCombined(modifiers | key));
}

}  // namespace

QtNativeDialog::QtNativeDialog(CDialog& dialog) : dialog_(dialog) {
    const DialogTemplate& t = dialog.dialog_template();
    window_ = std::make_unique<DialogWindow>(dialog);
    QDialog* w = window_.get();
    // A top-level window of its own (with its own task-bar button), not a
    // dialog transient for the toolkit's hidden leader window; a caption, the
    // system menu and the close box, and no minimise or maximise box.
    w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    w->setWindowTitle(QString::fromStdString(t.caption));
    const QFont font = DialogFont(t.font_family.c_str(), t.font_point_size);
    w->setFont(font);

    QWidget* previous_tab_stop = nullptr;
    for (const ControlTemplate& c : t.controls) {
        std::unique_ptr<QtControl> control = MakeControl(c, w);
        QWidget* widget = control->widget();
        widget->setObjectName(QString::fromLatin1(c.name));
        widget->setFont(font);
        if (c.accessible_name != nullptr) widget->setAccessibleName(QString::fromUtf8(c.accessible_name));
        widget->setEnabled(!Has(c, WS_DISABLED));
        if (Has(c, WS_TABSTOP)) {
            if (previous_tab_stop) QWidget::setTabOrder(previous_tab_stop, widget);
            previous_tab_stop = widget;
        } else if (c.kind != ControlKind::kStatic && c.kind != ControlKind::kPicture) {
            widget->setFocusPolicy(Qt::NoFocus);
        }
        control->OnClick([&dialog, id = c.id] { dialog.OnCommand(id); });
        controls_.push_back(std::move(control));
    }
    // A group box lies beneath the controls it frames, whatever the order of
    // creation, so that a style that fills it cannot hide them.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (t.controls[i].kind == ControlKind::kGroupBox) controls_[i]->widget()->lower();
    }
    LayOut();

    // F1 asks for help wherever the focus is; with Shift, Ctrl or Alt it does
    // nothing.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), w);
    help->setContext(Qt::WindowShortcut);
    QObject::connect(help, &QShortcut::activated, w, [&dialog] { dialog.OnCommand(ID_HELP); });

    DialogWindow* window = window_.get();
    for (const auto& [keys, next] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), true},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), false},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), false}}) {
        auto* move = new QShortcut(keys, w);
        move->setContext(Qt::WindowShortcut);
        QObject::connect(move, &QShortcut::activated, w, [window, next = next] { window->MoveFocus(next); });
    }
}

QtNativeDialog::~QtNativeDialog() {
    tool_tip_filter_.reset();
    controls_.clear();
    window_.reset();
}

void QtNativeDialog::LayOut() {
    const DialogTemplate& t = dialog_.dialog_template();
    std::vector<QWidget*> widgets;
    for (const auto& control : controls_) widgets.push_back(control->widget());
    // Positions and sizes from the template in the font's own base units;
    // where a caption still needs more room than its rectangle gives, the
    // whole template is widened evenly until every caption fits.
    const auto lay_out_in = [&](const QFont& font, double squeeze) {
        window_->setFont(font);
        for (QWidget* widget : widgets) widget->setFont(font);
        DialogBaseUnits units = BaseUnitsOf(font);
        const auto place = [&] {
            for (std::size_t i = 0; i < widgets.size(); ++i) {
                const ControlTemplate& c = t.controls[i];
                widgets[i]->setGeometry(units.ToPixelsX(c.x), units.ToPixelsY(c.y), units.WidthX(c.x, c.cx),
                                        units.HeightY(c.y, c.cy));
            }
        };
        for (int round = 0; round < 8; ++round) {
            place();
            double needed_scale = units.x_scale;
            for (std::size_t i = 0; i < widgets.size(); ++i) {
                std::vector<int> needs{NeededWidth(widgets[i])};
                for (const std::string& text : t.controls[i].also_shows) {
                    needs.push_back(NeededWidth(widgets[i], QString::fromStdString(text)));
                }
                const int have = widgets[i]->width();
                for (int need : needs) {
                    // One pixel more per pass absorbs the rounding of the edges.
                    if (need > have) needed_scale = std::max(needed_scale, units.x_scale * (need + round) / have);
                }
            }
            if (needed_scale == units.x_scale) break;
            units.x_scale = needed_scale;
        }
        units.x *= squeeze;
        units.y *= squeeze;
        place();
        return QSize(units.ToPixelsX(t.cx), units.ToPixelsY(t.cy));
    };

    // The window never outgrows the screen's work area with the desktop's
    // frame around it: on a small screen, or one scaled up, the font shrinks
    // with the layout, so that the captions still fit their controls. Only
    // where even the smallest font leaves it too big is the layout squeezed
    // further, captions or not.
    constexpr double kSmallestPointSize = 5;
    QFont font = window_->font();
    QSize size = lay_out_in(font, 1);
    const QSize room = RoomOnScreen(QGuiApplication::primaryScreen(), ExpectedFrame(window_.get()));
    const auto too_big = [&room](const QSize& s) {
        return !room.isEmpty() && (s.width() > room.width() || s.height() > room.height());
    };
    const auto ratio = [&room](const QSize& s) {
        return std::min(double(room.width()) / s.width(), double(room.height()) / s.height());
    };
    for (int round = 0; round < 8 && too_big(size) && font.pointSizeF() > kSmallestPointSize; ++round) {
        // The font's height and width do not scale exactly with its size:
        // each further round takes another half point.
        const double smaller = std::min(font.pointSizeF() * ratio(size), font.pointSizeF() - 0.5);
        font.setPointSizeF(std::max(kSmallestPointSize, smaller));
        size = lay_out_in(font, 1);
    }
    if (too_big(size)) {
        // One pixel to spare for the rounding of the edges.
        size = lay_out_in(font, std::min(double(room.width() - 1) / size.width(),
                                         double(room.height() - 1) / size.height()));
    }

    for (std::size_t i = 0; i < widgets.size(); ++i) {
        if (t.controls[i].kind != ControlKind::kPicture) continue;
        auto* picture = static_cast<QLabel*>(widgets[i]);  // what MakeControl makes of a picture
        // A bitmap control takes its bitmap's size, shown unscaled.
        const QPixmap pixmap = picture->pixmap();
        if (!pixmap.isNull()) {
            const int frame = 2 * picture->frameWidth();
            picture->resize(pixmap.width() + frame, pixmap.height() + frame);
        }
    }
    window_->setFixedSize(size);
}

HWND QtNativeDialog::Handle() const { return qt::HandleOf(window_.get()); }

void QtNativeDialog::Show() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centred with the frame the desktop will add, its title bar on the
        // screen.
        window_->move(CentredIn(screen->availableGeometry(), window_->size(), ExpectedFrame(window_.get())));
    }
    window_->show();
}

int QtNativeDialog::RunModal() { return window_->exec(); }

void QtNativeDialog::End(int code) { window_->done(code); }

bool QtNativeDialog::IsMinimised() const { return window_->isMinimized(); }

RECT QtNativeDialog::ClientRect() const { return RECT{0, 0, window_->width(), window_->height()}; }

void QtNativeDialog::SetIcon(HICON icon, bool) {
    // The toolkit keeps one icon for both uses.
    if (const QIcon* qicon = qt::IconOf(icon)) window_->setWindowIcon(*qicon);
}

void QtNativeDialog::DefaultPaint() { window_->DefaultPaint(); }

void QtNativeDialog::EraseBackground() { window_->EraseBackground(); }

void QtNativeDialog::DrawIcon(int x, int y, HICON icon) {
    if (const QIcon* qicon = qt::IconOf(icon)) window_->DrawIcon(x, y, *qicon);
}

void QtNativeDialog::EnableToolTips(bool enable) {
    if (enable && !tool_tip_filter_) {
        // Assistive technology reads a control's tip as its description,
        // whether or not the control is enabled at the moment.
        const DialogTemplate& t = dialog_.dialog_template();
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            std::string tip;
            if (t.controls[i].id != -1 && LoadString(t.controls[i].id, &tip)) {
                controls_[i]->widget()->setAccessibleDescription(QString::fromStdString(tip));
            }
        }
        tool_tip_filter_ = std::make_unique<ToolTipFilter>(dialog_, window_.get());
        window_->installEventFilter(tool_tip_filter_.get());
        for (QWidget* child : window_->findChildren<QWidget*>()) {
            child->installEventFilter(tool_tip_filter_.get());
        }
    } else if (!enable && tool_tip_filter_) {
        tool_tip_filter_.reset();  // removes itself from every watched object
    }
}

void QtNativeDialog::AddCommand(std::size_t index, int command_id, const std::string& text, KeyChord keys) {
    QWidget* control = controls_.at(index)->widget();
    auto* action = new QAction(QString::fromStdString(text), control);
    action->setObjectName(QStringLiteral("command_%1").arg(command_id));
    action->setShortcut(SequenceOf(keys));
    action->setShortcutContext(Qt::WidgetShortcut);
    // Beside the item, as the editor's own items show theirs.
    action->setShortcutVisibleInContextMenu(true);
    CDialog* dialog = &dialog_;
    QObject::connect(action, &QAction::triggered, control, [dialog, command_id] { dialog->OnCommand(command_id); });
    control->addAction(action);
}

DialogWindow* WindowOf(const NativeDialog* dialog) {
    auto* qt_dialog = dynamic_cast<const QtNativeDialog*>(dialog);
    return qt_dialog ? qt_dialog->window() : nullptr;
}

std::unique_ptr<NativeDialog> CreateNativeDialog(CDialog& dialog) {
    if (QApplication::instance() == nullptr) return nullptr;
    return std::make_unique<QtNativeDialog>(dialog);
}

}  // namespace afx
