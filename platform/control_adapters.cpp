/*
 * Builds the Qt widget for one control of a dialog template and wraps it in an adapter, so that
 * dialog code can exchange text, check states and clicks without knowing the widget's class.
 * MakeControl chooses the pair from the template's kind and style bits. Each widget is created
 * under the given parent, which owns it by Qt's rules, and the adapters keep plain pointers, so
 * they must not be used once the parent has destroyed its children. Text crosses as UTF-8 in
 * std::string, except that the multi-line box is handed its bytes directly.
 */
#include "platform/control_adapters.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/line_edit.h"
#include "platform/resource_registry.h"
#include "platform/text_box.h"

namespace afx {
namespace {

namespace style = afx::style;

// True only when all bits of s are set. It fits independent flags, not the type number in a
// style's low four bits.
bool Has(const ControlTemplate& c, uint32_t s) { return (c.styles & s) == s; }

// A multi-line box: its text is bytes, kept exactly.
class TextBoxAdapter final : public ControlAdapter {
public:
    explicit TextBoxAdapter(TextBox* box) : ControlAdapter(box), box_(box) {}
    std::string ReadText() const override { return box_->Bytes(); }
    // The box itself writes only a text that differs from what it shows.
    void WriteText(const std::string& text) override { box_->SetBytes(text); }
    void SelectAllText() override { box_->SelectAllText(); }
    // max_chars must not be negative: the cast would turn -1 into the largest size.
    void LimitText(int max_chars) override { box_->SetLimitText(static_cast<std::size_t>(max_chars)); }

private:
    TextBox* box_;
};

class LineEditAdapter final : public ControlAdapter {
public:
    explicit LineEditAdapter(LineEdit* edit) : ControlAdapter(edit), edit_(edit) {}
    std::string ReadText() const override { return edit_->text().toStdString(); }
    void WriteText(const std::string& text) override {
        const QString value = QString::fromStdString(text);
        // Setting the text of a Qt line edit moves the cursor and drops the selection and undo
        // history, so an unchanged value is not written again.
        if (edit_->text() != value) edit_->setText(value);
    }
    void SelectAllText() override { edit_->selectAll(); }
    void LimitText(int max_chars) override { edit_->setMaxLength(max_chars); }

private:
    LineEdit* edit_;
};

// A static text or a picture.
class StaticAdapter final : public ControlAdapter {
public:
    explicit StaticAdapter(QLabel* label) : ControlAdapter(label), label_(label) {}
    std::string ReadText() const override { return label_->text().toStdString(); }
    void WriteText(const std::string& text) override {
        const QString value = QString::fromStdString(text);
        if (label_->text() != value) label_->setText(value);
    }

private:
    QLabel* label_;
};

// What every button shares: its caption and its clicks.
class ButtonAdapter : public ControlAdapter {
public:
    explicit ButtonAdapter(QAbstractButton* button) : ControlAdapter(button), button_(button) {}
    std::string ReadText() const override { return button_->text().toStdString(); }
    void WriteText(const std::string& text) override {
        const QString value = QString::fromStdString(text);
        if (button_->text() != value) button_->setText(value);
    }
    bool IsButton() const override { return true; }
    // Passing the button as context ends the connection when the button is destroyed. Connections
    // add up: a second call does not replace the first command, and both then run. Qt emits
    // clicked for a user's click but not for a state set by code, so WriteCheck does not run the
    // command.
    void OnClick(std::function<void()> command) override {
        QObject::connect(button_, &QAbstractButton::clicked, button_, std::move(command));
    }

private:
    QAbstractButton* button_;
};

class PushButtonAdapter final : public ButtonAdapter {
public:
    using ButtonAdapter::ButtonAdapter;
};

class CheckBoxAdapter final : public ButtonAdapter {
public:
    explicit CheckBoxAdapter(QCheckBox* box) : ButtonAdapter(box), box_(box) {}
    // The states are numbers: 0 unchecked, 1 checked, 2 partly checked. WriteCheck takes the same
    // three and treats any other value as 0.
    std::optional<int> ReadCheck() const override {
        return box_->checkState() == Qt::Checked ? 1 : box_->checkState() == Qt::PartiallyChecked ? 2 : 0;
    }
    void WriteCheck(int state) override {
        box_->setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    }

private:
    QCheckBox* box_;
};

class RadioButtonAdapter final : public ButtonAdapter {
public:
    explicit RadioButtonAdapter(QRadioButton* button) : ButtonAdapter(button), button_(button) {}
    std::optional<int> ReadCheck() const override { return button_->isChecked() ? 1 : 0; }
    void WriteCheck(int state) override {
        // An auto-exclusive button refuses to be unchecked on its own, and
        // checking it would uncheck its neighbours: set it alone.
        button_->setAutoExclusive(false);
        button_->setChecked(state == 1);
        // Turned back on so that a user's click again unchecks the neighbours. While it was off no
        // neighbour changed, so a caller selecting one button has to write the others as well, as
        // DDX_Radio does.
        button_->setAutoExclusive(true);
    }

private:
    QRadioButton* button_;
};

// A frame around other controls: no text to exchange.
class GroupBoxAdapter final : public ControlAdapter {
public:
    using ControlAdapter::ControlAdapter;
};

}  // namespace

// Returns the adapter, which the caller owns; the new widget belongs to parent. An edit control
// becomes one of two widgets, depending on ES_MULTILINE.
std::unique_ptr<ControlAdapter> MakeControl(const ControlTemplate& c, QWidget* parent) {
    const QString caption = QString::fromStdString(c.caption);
    switch (c.kind) {
        case ControlKind::kEdit:
            if (Has(c, style::ES_MULTILINE)) {
                auto* box = new TextBox(Has(c, style::ES_READONLY), Has(c, style::ES_WANTRETURN), parent);
                // Passes the template's bytes rather than the converted caption, since this box
                // keeps its text as bytes.
                box->SetBytes(c.caption);
                return std::make_unique<TextBoxAdapter>(box);
            } else {
                auto* edit = new LineEdit(Has(c, style::ES_NUMBER), Has(c, style::ES_AUTOHSCROLL), parent);
                edit->setText(caption);
                return std::make_unique<LineEditAdapter>(edit);
            }
        case ControlKind::kPushButton: {
            auto* button = new QPushButton(caption, parent);
            button->setAutoDefault(true);
            // The low four bits are a type number, so they are compared as a whole; tested as a
            // flag, type 3 would also pass for type 1.
            button->setDefault((c.styles & 0xF) == style::BS_DEFPUSHBUTTON);
            return std::make_unique<PushButtonAdapter>(button);
        }
        case ControlKind::kCheckBox:
            return std::make_unique<CheckBoxAdapter>(new QCheckBox(caption, parent));
        case ControlKind::kRadioButton:
            return std::make_unique<RadioButtonAdapter>(new QRadioButton(caption, parent));
        case ControlKind::kStatic: {
            auto* label = new QLabel(caption, parent);
            // By default a QLabel guesses whether its text is rich text; this makes a caption such
            // as "<b>" appear as written.
            label->setTextFormat(Qt::PlainText);
            label->setAlignment((c.styles & 0xF) == style::SS_CENTER ? Qt::AlignCenter
                                                                   : Qt::AlignLeft | Qt::AlignTop);
            if (Has(c, style::SS_SUNKEN)) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            return std::make_unique<StaticAdapter>(label);
        }
        case ControlKind::kPicture: {
            auto* picture = new QLabel(parent);
            // A picture's caption is not used, so its text reads as empty. Writing an empty text
            // therefore changes nothing, while any other text would replace the picture, as a
            // QLabel shows one or the other.
            picture->setPixmap(LoadBitmap(c.resource));
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (Has(c, style::SS_SUNKEN)) picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            return std::make_unique<StaticAdapter>(picture);
        }
        case ControlKind::kGroupBox: {
            auto* group = new QGroupBox(caption, parent);
            // A group box only frames its neighbours; it takes no clicks.
            group->setAttribute(Qt::WA_TransparentForMouseEvents);
            return std::make_unique<GroupBoxAdapter>(group);
        }
    }
    // Each case above returns, so this is reached only by a kind outside the enumeration's cases.
    return nullptr;
}

}  // namespace afx
