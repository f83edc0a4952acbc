#include "platform/dialog.h"

#include <cstring>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QHelpEvent>
#include <QShortcut>
#include <QToolTip>

#include "platform/dialog_units.h"
#include "platform/dialog_window.h"
#include "platform/line_edit.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "platform/text_box.h"
#include "platform/win_app.h"

namespace {

using afx::ControlKind;
using afx::ControlTemplate;
namespace style = afx::style;

bool Has(const ControlTemplate& c, uint32_t s) { return (c.styles & s) == s; }

QWidget* MakeControl(const ControlTemplate& c, QWidget* parent) {
    const QString caption = QString::fromStdString(c.caption);
    switch (c.kind) {
        case ControlKind::kEdit:
            if (Has(c, style::ES_MULTILINE)) {
                auto* box = new afx::TextBox(Has(c, style::ES_READONLY),
                                             Has(c, style::ES_WANTRETURN), parent);
                box->SetText(c.caption);
                return box;
            } else {
                auto* edit = new afx::LineEdit(Has(c, style::ES_NUMBER),
                                               Has(c, style::ES_AUTOHSCROLL), parent);
                edit->setText(caption);
                return edit;
            }
        case ControlKind::kPushButton: {
            auto* button = new QPushButton(caption, parent);
            button->setAutoDefault(true);
            button->setDefault((c.styles & 0xF) == style::BS_DEFPUSHBUTTON);
            return button;
        }
        case ControlKind::kCheckBox:
            return new QCheckBox(caption, parent);
        case ControlKind::kRadioButton:
            return new QRadioButton(caption, parent);
        case ControlKind::kStatic: {
            auto* label = new QLabel(caption, parent);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment((c.styles & 0xF) == style::SS_CENTER ? Qt::AlignCenter
                                                                   : Qt::AlignLeft | Qt::AlignTop);
            if (Has(c, style::SS_SUNKEN)) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            return label;
        }
        case ControlKind::kPicture: {
            auto* picture = new QLabel(parent);
            picture->setPixmap(afx::LoadBitmap(c.resource));
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (Has(c, style::SS_SUNKEN)) picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            return picture;
        }
        case ControlKind::kGroupBox: {
            auto* group = new QGroupBox(caption, parent);
            // A group box only frames its neighbours; it takes no clicks.
            group->setAttribute(Qt::WA_TransparentForMouseEvents);
            return group;
        }
    }
    return nullptr;
}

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
        QPoint at = help->globalPos();
        if (qobject_cast<QAbstractButton*>(target) == nullptr) {
            // Centred below a control that is not a button.
            at = target->mapToGlobal(QPoint(target->width() / 2, target->height()));
        }
        QToolTip::showText(at, QString::fromStdString(text), target);
        return true;
    }

private:
    CDialog& dialog_;
};

}  // namespace

CDialog::CDialog(const afx::DialogTemplate& dialog_template, CWnd* parent)
    : template_(dialog_template), parent_(parent) {}

CDialog::~CDialog() = default;

QDialog* CDialog::window() const { return window_.get(); }

bool CDialog::BuildWindow() {
    if (QApplication::instance() == nullptr) return false;
    window_ = std::make_unique<afx::DialogWindow>(*this);
    QDialog* w = window_.get();
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    w->setWindowTitle(QString::fromStdString(template_.caption));
    const QFont font = afx::DialogFont(template_.font_family.c_str(), template_.font_point_size);
    w->setFont(font);
    const afx::DialogBaseUnits units = afx::BaseUnitsOf(font);
    w->setFixedSize(units.ToPixelsX(template_.cx), units.ToPixelsY(template_.cy));

    QWidget* previous_tab_stop = nullptr;
    for (const ControlTemplate& c : template_.controls) {
        QWidget* widget = MakeControl(c, w);
        widget->setObjectName(QString::fromLatin1(c.name));
        widget->setFont(font);
        widget->setGeometry(units.ToPixelsX(c.x), units.ToPixelsY(c.y), units.ToPixelsX(c.cx),
                            units.ToPixelsY(c.cy));
        if (auto* picture = qobject_cast<QLabel*>(widget); picture && c.kind == ControlKind::kPicture) {
            // A bitmap control takes its bitmap's size, shown unscaled.
            const QPixmap pixmap = picture->pixmap();
            if (!pixmap.isNull()) {
                const int frame = 2 * picture->frameWidth();
                picture->resize(pixmap.width() + frame, pixmap.height() + frame);
            }
        }
        widget->setEnabled(!Has(c, style::WS_DISABLED));
        if (Has(c, style::WS_TABSTOP)) {
            if (previous_tab_stop) QWidget::setTabOrder(previous_tab_stop, widget);
            previous_tab_stop = widget;
        } else if (c.kind != ControlKind::kStatic && c.kind != ControlKind::kPicture) {
            widget->setFocusPolicy(Qt::NoFocus);
        }
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            const int id = c.id;
            QObject::connect(button, &QAbstractButton::clicked, w, [this, id] { OnCommand(id); });
        }
        if (c.id != -1) controls_[c.id] = std::make_unique<CWnd>(widget, &c);
    }

    // F1 asks for help wherever the focus is; with Shift, Ctrl or Alt it does
    // nothing.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), w);
    help->setContext(Qt::WindowShortcut);
    QObject::connect(help, &QShortcut::activated, w, [this] { OnCommand(ID_HELP); });
    return true;
}

BOOL CDialog::Create() {
    ended_ = false;
    if (!BuildWindow()) return FALSE;
    const BOOL focus_first = OnInitDialog();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window_->move(area.center() - window_->rect().center());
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
    request.hdr.hwndFrom = nullptr;
    request.hdr.idFrom = reinterpret_cast<uintptr_t>(control);
    request.hdr.code = TTN_NEEDTEXTA;
    request.lpszText = request.szText;
    request.uFlags = TTF_IDISHWND;
    if (qobject_cast<QAbstractButton*>(control->widget()) == nullptr) request.uFlags |= TTF_CENTERTIP;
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
