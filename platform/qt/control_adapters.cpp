// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/control_adapters.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <Qsci/qscilexerhtml.h>

#include "platform/qt/asp_code_lexer.h"
#include "platform/qt/line_edit.h"
#include "platform/qt/qt_handles.h"
#include "platform/qt/static_text.h"
#include "platform/qt/text_box.h"

namespace afx {

// Turns the control records of a dialog template into Qt widgets and gives the dialog one
// interface to them. MakeControl chooses widget and adapter from the record's kind and style bits;
// after that, reads and writes go through the adapter's virtual methods. The adapter templates
// build on each other: text first, then clicks, then check state. Adapters hold plain pointers
// while the parent widget owns the widgets, so an adapter must not be used once its widget is
// gone.
HWND QtControl::Handle() const { return qt::HandleOf(widget_); }
bool QtControl::IsEnabled() const { return widget_->isEnabled(); }
void QtControl::Enable(bool enable) { widget_->setEnabled(enable); }
bool QtControl::IsVisible() const { return widget_->isVisible(); }
void QtControl::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }

// Relative to the parent widget, with right and bottom one past the last pixel as Windows
// rectangles have them. Left 10 and width 50 give right 60, where QRect::right() would say 59.
RECT QtControl::Rect() const {
    const QRect r = widget_->geometry();
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

namespace {

// True only when every bit of `s` is set, so it suits flags but not the numbered types held in the
// low four bits.
bool Has(const ControlTemplate& c, uint32_t s) { return (c.styles & s) == s; }

// A multi-line box: its text is bytes, kept exactly.
class TextBoxAdapter final : public QtControl {
public:
    explicit TextBoxAdapter(TextBox* box) : QtControl(box), box_(box) {}
    std::string ReadText() const override { return box_->Bytes(); }
    // The box itself writes only a text that differs from what it shows.
    void WriteText(const std::string& text) override { box_->SetBytes(text); }
    void SelectAllText() override { box_->SelectAllText(); }
    void LimitText(int max_chars) override { box_->SetLimitText(static_cast<std::size_t>(max_chars)); }
    void PasteText(const std::string& bytes) override { box_->PasteBytes(bytes); }
    // Each lexer is created as a child of the box, which deletes it along with itself.
    void SetHighlighting(Highlighting highlighting) override {
        switch (highlighting) {
            case Highlighting::kNone:
                box_->setLexer(nullptr);
                break;
            case Highlighting::kHtml: {
                const QFont fixed = TextBoxFont();
                auto* lexer = new QsciLexerHTML(box_);
                // setFont covers the styles the HTML lexer defines with fonts of their own,
                // setDefaultFont the text outside them. AspCodeLexer needs neither, since its
                // defaultFont already returns this font.
                lexer->setFont(fixed);
                lexer->setDefaultFont(fixed);
                box_->setLexer(lexer);
                break;
            }
            case Highlighting::kAspCode:
                box_->setLexer(new AspCodeLexer(box_));
                break;
        }
    }

private:
    TextBox* box_;
};

// A control whose content is a Qt string: a one-line box, a static text or
// picture, a button's caption.
template <class Widget>
class QtTextAdapter : public QtControl {
public:
    explicit QtTextAdapter(Widget* widget) : QtControl(widget), widget_(widget) {}
    std::string ReadText() const override { return widget_->text().toStdString(); }
    void WriteText(const std::string& text) override {
        const QString value = QString::fromStdString(text);
        // Setting an equal text again would still move the cursor of a one-line box to the end and
        // clear its undo history.
        if (widget_->text() != value) widget_->setText(value);
    }

protected:
    Widget* widget_;
};

class LineEditAdapter final : public QtTextAdapter<LineEdit> {
public:
    using QtTextAdapter::QtTextAdapter;
    void SelectAllText() override { widget_->selectAll(); }
    void LimitText(int max_chars) override { widget_->setMaxLength(max_chars); }
};

// A picture.
using PictureAdapter = QtTextAdapter<QLabel>;

// A static text: it knows when its text is cut.
class StaticTextAdapter final : public QtTextAdapter<StaticText> {
public:
    using QtTextAdapter<StaticText>::QtTextAdapter;
    bool TextCut() const override { return this->widget_->Overflows(); }
};

// What every button adds: its clicks.
template <class Button>
class ButtonAdapter : public QtTextAdapter<Button> {
public:
    using QtTextAdapter<Button>::QtTextAdapter;
    void OnClick(std::function<void()> command) override {
        // The widget is also the connection's context, so the command is dropped with it. A second
        // call adds a command and does not replace the first.
        QObject::connect(this->widget_, &QAbstractButton::clicked, this->widget_, std::move(command));
    }
};

using PushButtonAdapter = ButtonAdapter<QPushButton>;

class CheckBoxAdapter final : public ButtonAdapter<QCheckBox> {
public:
    using ButtonAdapter::ButtonAdapter;
    // Uses the Windows check values: 0 unchecked, 1 checked, 2 indeterminate. WriteCheck maps them
    // back and treats other numbers as unchecked.
    std::optional<int> ReadCheck() const override {
        const Qt::CheckState state = widget_->checkState();
        return state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
    }
    void WriteCheck(int state) override {
        widget_->setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    }
};

class RadioButtonAdapter final : public ButtonAdapter<QRadioButton> {
public:
    using ButtonAdapter::ButtonAdapter;
    std::optional<int> ReadCheck() const override { return widget_->isChecked() ? 1 : 0; }
    void WriteCheck(int state) override {
        // An auto-exclusive button refuses to be unchecked on its own, and
        // checking it would uncheck its neighbours: set it alone.
        widget_->setAutoExclusive(false);
        // Neighbours keep their state: writing 1 here while another button of the group is on
        // leaves both on until the caller writes 0 to the other. Clicks are exclusive again once
        // the flag is restored.
        widget_->setChecked(state == 1);
        widget_->setAutoExclusive(true);
    }
};

// A frame around other controls: no text to exchange.
class GroupBoxAdapter final : public QtControl {
public:
    using QtControl::QtControl;
};

}  // namespace

// The adapter returned belongs to the caller, the widget to `parent`. Position and size are not
// set here.
std::unique_ptr<QtControl> MakeControl(const ControlTemplate& c, QWidget* parent) {
    const QString caption = QString::fromStdString(c.caption);
    switch (c.kind) {
        case ControlKind::kEdit:
            if (Has(c, ES_MULTILINE)) {
                auto* box = new TextBox(Has(c, ES_READONLY), Has(c, ES_WANTRETURN), parent);
                // The box gets the caption's raw bytes, not the converted QString, because its
                // text is read back byte for byte.
                box->SetBytes(c.caption);
                return std::make_unique<TextBoxAdapter>(box);
            } else {
                auto* edit = new LineEdit(Has(c, ES_NUMBER), Has(c, ES_AUTOHSCROLL), parent);
                edit->setText(caption);
                return std::make_unique<LineEditAdapter>(edit);
            }
        case ControlKind::kPushButton: {
            auto* button = new QPushButton(caption, parent);
            button->setAutoDefault(true);
            // The low four bits are a number, not flags, so they are masked and compared whole.
            // BS_DEFPUSHBUTTON is 1, and a bit test would also accept type 3.
            button->setDefault((c.styles & 0xF) == BS_DEFPUSHBUTTON);
            return std::make_unique<PushButtonAdapter>(button);
        }
        case ControlKind::kCheckBox:
            return std::make_unique<CheckBoxAdapter>(new QCheckBox(caption, parent));
        case ControlKind::kRadioButton:
            return std::make_unique<RadioButtonAdapter>(new QRadioButton(caption, parent));
        case ControlKind::kStatic: {
            auto* label = new StaticText(caption, parent);
            // Without this, QLabel would guess the format and could render a text that looks like
            // HTML as markup.
            label->setTextFormat(Qt::PlainText);
            // Qt::AlignCenter centres vertically as well as across; other static types start at
            // the top left.
            label->setAlignment((c.styles & 0xF) == SS_CENTER ? Qt::AlignCenter
                                                                   : Qt::AlignLeft | Qt::AlignTop);
            if (Has(c, SS_SUNKEN)) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            return std::make_unique<StaticTextAdapter>(label);
        }
        case ControlKind::kPicture: {
            auto* picture = new QLabel(parent);
            // When no pixmap is found for the resource, the control is still made and stays empty,
            // so the dialog keeps its adapter.
            if (const QPixmap* bitmap = qt::PixmapOf(LoadBitmap(c.resource))) picture->setPixmap(*bitmap);
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (Has(c, SS_SUNKEN)) picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            return std::make_unique<PictureAdapter>(picture);
        }
        case ControlKind::kGroupBox: {
            auto* group = new QGroupBox(caption, parent);
            // A group box only frames its neighbours; it takes no clicks.
            group->setAttribute(Qt::WA_TransparentForMouseEvents);
            return std::make_unique<GroupBoxAdapter>(group);
        }
    }
    // Reached only by a kind that matches no case above; callers get a null pointer for it.
    return nullptr;
}

}  // namespace afx
