// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog.h"

#include <algorithm>
#include <cstring>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QHelpEvent>
#include <QShortcut>
#include <QToolTip>

#include "platform/caption_fit.h"
#include "platform/control_adapters.h"
#include "platform/dialog_units.h"
#include "platform/dialog_window.h"
#include "platform/message_box.h"
#include "platform/resource_registry.h"
#include "platform/screen_fit.h"
#include "platform/tool_tip_placement.h"
#include "platform/win_app.h"

namespace {

using afx::ControlKind;
using afx::ControlTemplate;
namespace style = afx::style;

bool Has(const ControlTemplate& c, uint32_t s) { return (c.styles & s) == s; }

// Catches the tool-tip requests of the dialog and of every control, so that
// disabled controls and controls inside group boxes are asked about too.
class ToolTipFilter : public QObject {
public:
    explicit ToolTipFilter(CDialog& dialog) : dialog_(dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* help = static_cast<QHelpEvent*>(event);
        QWidget* window = dialog_.window();
        auto* widget = qobject_cast<QWidget*>(watched);
        if (window == nullptr || widget == nullptr) return false;
        const QPoint pos = widget == window ? help->pos() : widget->mapTo(window, help->pos());
        CWnd* control = dialog_.ToolTipHitTest(pos);
        const std::string text = control ? dialog_.ToolTipText(control) : std::string();
        if (text.empty()) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        QWidget* target = control->widget();
        QToolTip::showText(help->globalPos(), QString::fromStdString(text), target);
        // Every tip, a button's as well as a box's, stands centred below its
        // control rather than at the pointer.
        if (QWidget* tip = afx::ShownToolTip()) afx::PlaceCentredBelow(tip, target);
        return true;
    }

private:
    CDialog& dialog_;
};

}  // namespace

CDialog::CDialog(const afx::DialogTemplate& dialog_template) : template_(dialog_template) {}

CDialog::~CDialog() = default;

QDialog* CDialog::window() const { return window_.get(); }

bool CDialog::BuildWindow() {
    if (QApplication::instance() == nullptr) return false;
    window_ = std::make_unique<afx::DialogWindow>(*this);
    QDialog* w = window_.get();
    // A top-level window of its own (with its own task-bar button), not a
    // dialog transient for the toolkit's hidden leader window; a caption, the
    // system menu and the close box, and no minimise or maximise box.
    w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    w->setWindowTitle(QString::fromStdString(template_.caption));
    const QFont font = afx::DialogFont(template_.font_family.c_str(), template_.font_point_size);
    w->setFont(font);

    QWidget* previous_tab_stop = nullptr;
    std::vector<QWidget*> widgets;
    for (const ControlTemplate& c : template_.controls) {
        std::unique_ptr<afx::ControlAdapter> adapter = afx::MakeControl(c, w);
        QWidget* widget = adapter->widget();
        widget->setObjectName(QString::fromLatin1(c.name));
        widget->setFont(font);
        if (c.accessible_name != nullptr) widget->setAccessibleName(QString::fromUtf8(c.accessible_name));
        widget->setEnabled(!Has(c, style::WS_DISABLED));
        if (Has(c, style::WS_TABSTOP)) {
            if (previous_tab_stop) QWidget::setTabOrder(previous_tab_stop, widget);
            previous_tab_stop = widget;
        } else if (c.kind != ControlKind::kStatic && c.kind != ControlKind::kPicture) {
            widget->setFocusPolicy(Qt::NoFocus);
        }
        adapter->OnClick([this, id = c.id] { OnCommand(id); });
        if (c.id != -1) controls_[c.id] = std::make_unique<CWnd>(std::move(adapter), c.id);
        widgets.push_back(widget);
    }
    // A group box lies beneath the controls it frames, whatever the order of
    // creation, so that a style that fills it cannot hide them.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        if (template_.controls[i].kind == ControlKind::kGroupBox) widgets[i]->lower();
    }
    LayOut(widgets);

    // F1 asks for help wherever the focus is; with Shift, Ctrl or Alt it does
    // nothing.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), w);
    help->setContext(Qt::WindowShortcut);
    QObject::connect(help, &QShortcut::activated, w, [this] { OnCommand(ID_HELP); });
    return true;
}

void CDialog::LayOut(const std::vector<QWidget*>& widgets) {
    // Positions and sizes from the template in the font's own base units;
    // where a caption still needs more room than its rectangle gives, the
    // whole template is widened evenly until every caption fits.
    const auto lay_out_in = [&](const QFont& font, double squeeze) {
        window_->setFont(font);
        for (QWidget* widget : widgets) widget->setFont(font);
        afx::DialogBaseUnits units = afx::BaseUnitsOf(font);
        const auto place = [&] {
            for (std::size_t i = 0; i < widgets.size(); ++i) {
                const ControlTemplate& c = template_.controls[i];
                widgets[i]->setGeometry(units.ToPixelsX(c.x), units.ToPixelsY(c.y), units.WidthX(c.x, c.cx),
                                        units.HeightY(c.y, c.cy));
            }
        };
        for (int round = 0; round < 8; ++round) {
            place();
            double needed_scale = units.x_scale;
            for (std::size_t i = 0; i < widgets.size(); ++i) {
                std::vector<int> needs{afx::NeededWidth(widgets[i])};
                for (const std::string& text : template_.controls[i].also_shows) {
                    needs.push_back(afx::NeededWidth(widgets[i], QString::fromStdString(text)));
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
        return QSize(units.ToPixelsX(template_.cx), units.ToPixelsY(template_.cy));
    };

    // The window never outgrows the screen's work area with the desktop's
    // frame around it: on a small screen, or one scaled up, the font shrinks
    // with the layout, so that the captions still fit their controls. Only
    // where even the smallest font leaves it too big is the layout squeezed
    // further, captions or not.
    constexpr double kSmallestPointSize = 5;
    QFont font = window_->font();
    QSize size = lay_out_in(font, 1);
    const QSize room = afx::RoomOnScreen(QGuiApplication::primaryScreen(), afx::ExpectedFrame(window_.get()));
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
        if (template_.controls[i].kind != ControlKind::kPicture) continue;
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

BOOL CDialog::Create() {
    ended_ = false;
    if (!BuildWindow()) return FALSE;
    const BOOL focus_first = OnInitDialog();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centred with the frame the desktop will add, its title bar on the
        // screen.
        window_->move(afx::CentredIn(screen->availableGeometry(), window_->size(),
                                     afx::ExpectedFrame(window_.get())));
    }
    window_->show();
    if (focus_first) FocusFirstTabStop();
    return TRUE;
}

int CDialog::DoModal() {
    if (!Create()) return -1;
    const int code = ended_ ? end_code_ : window_->exec();
    DestroyWindow();
    return code;
}

void CDialog::FocusFirstTabStop() {
    for (const ControlTemplate& c : template_.controls) {
        CWnd* control = GetDlgItem(c.id);
        if (control && Has(c, style::WS_TABSTOP) && control->IsWindowEnabled()) {
            control->SetFocus();
            return;
        }
    }
}

void CDialog::EnableToolTips(BOOL enable) {
    if (!window_) return;
    if (enable && !tool_tip_filter_) {
        // Assistive technology reads a control's tip as its description,
        // whether or not the control is enabled at the moment.
        for (const auto& [id, control] : controls_) {
            std::string tip;
            if (afx::LoadString(id, &tip)) {
                control->widget()->setAccessibleDescription(QString::fromStdString(tip));
            }
        }
        tool_tip_filter_ = std::make_unique<ToolTipFilter>(*this);
        window_->installEventFilter(tool_tip_filter_.get());
        for (QWidget* child : window_->findChildren<QWidget*>()) {
            child->installEventFilter(tool_tip_filter_.get());
        }
    } else if (!enable && tool_tip_filter_) {
        tool_tip_filter_.reset();  // removes itself from every watched object
    }
}

CWnd* CDialog::ToolTipHitTest(const QPoint& pos) const {
    for (const ControlTemplate& c : template_.controls) {
        if ((c.id & 0xFFFF) == 0xFFFF) continue;
        CWnd* control = GetDlgItem(c.id);
        if (control && control->widget()->isVisible() && control->widget()->geometry().contains(pos)) {
            return control;
        }
    }
    return nullptr;
}

std::string CDialog::ToolTipText(CWnd* control) {
    TOOLTIPTEXTA request{};
    request.hdr.idFrom = static_cast<uintptr_t>(control->GetDlgCtrlID());
    request.hdr.code = TTN_NEEDTEXTA;
    request.lpszText = request.szText;
    request.uFlags = TTF_IDISHWND;
    LRESULT result = 0;
    if (!OnNotify(0, &request.hdr, &result) || request.lpszText == nullptr) return {};
    return std::string(request.lpszText, strnlen(request.lpszText, sizeof request.szText));
}

BOOL CDialog::OnNotify(UINT sender, NMHDR* hdr, LRESULT* result) {
    const afx::MessageMap::NotifyHandler* handler = GetMessageMap().FindNotify(hdr->code, sender);
    return handler ? (*handler)(*this, sender, hdr, result) : FALSE;
}

void CDialog::OnPaint() { Default(); }

void CDialog::Default() {
    if (window_) window_->DefaultPaint();
}

BOOL CDialog::IsIconic() const { return window_ && window_->isMinimized() ? TRUE : FALSE; }

void CDialog::DestroyWindow() {
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
    tool_tip_filter_.reset();
    controls_.clear();
    window_.reset();
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) {
    ended_ = true;
    end_code_ = result;
    if (window_) window_->done(result);
}

BOOL CDialog::UpdateData(BOOL save_and_validate) {
    if (!window_) return FALSE;
    CDataExchange dx(this, save_and_validate);
    DoDataExchange(&dx);
    return dx.Failed() ? FALSE : TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

CWnd* CDialog::GetDlgItem(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second.get();
}

int CDialog::MessageBox(const std::string& text, const std::string& caption, UINT type) {
    return afx::ShowMessageBox(window_.get(), text, caption.empty() ? AfxGetAppName() : caption,
                               type);
}

const afx::MessageMap& CDialog::GetMessageMap() const {
    static const afx::MessageMap empty;
    return empty;
}

BOOL CDialog::OnCommand(int id) {
    if (const afx::MessageMap::Handler* handler = GetMessageMap().Find(id)) {
        (*handler)(*this);
        return TRUE;
    }
    if (id == IDOK) {
        OnOK();
        return TRUE;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    if (CWinApp* app = AfxGetApp()) return app->OnCommand(id);
    return FALSE;
}
