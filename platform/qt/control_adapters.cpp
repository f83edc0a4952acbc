// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/control_adapters.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/line_edit.h"
#include "platform/resource_registry.h"
#include "platform/static_text.h"
#include "platform/text_box.h"

namespace afx {
namespace {

namespace style = afx::style;

bool Has(const ControlTemplate& c, uint32_t s) { return (c.styles & s) == s; }

// A multi-line box: its text is bytes, kept exactly.
class TextBoxAdapter final : public ControlAdapter {
public:
    explicit TextBoxAdapter(TextBox* box) : ControlAdapter(box), box_(box) {}
    std::string ReadText() const override { return box_->Bytes(); }
    // The box itself writes only a text that differs from what it shows.
    void WriteText(const std::string& text) override { box_->SetBytes(text); }
    void SelectAllText() override { box_->SelectAllText(); }
    void LimitText(int max_chars) override { box_->SetLimitText(static_cast<std::size_t>(max_chars)); }

private:
    TextBox* box_;
};

// A control whose content is a Qt string: a one-line box, a static text or
// picture, a button's caption.
template <class Widget>
class QtTextAdapter : public ControlAdapter {
public:
    explicit QtTextAdapter(Widget* widget) : ControlAdapter(widget), widget_(widget) {}
    std::string ReadText() const override { return widget_->text().toStdString(); }
    void WriteText(const std::string& text) override {
        const QString value = QString::fromStdString(text);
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

// A static text or a picture.
using StaticAdapter = QtTextAdapter<QLabel>;

// What every button adds: its clicks.
template <class Button>
class ButtonAdapter : public QtTextAdapter<Button> {
public:
    using QtTextAdapter<Button>::QtTextAdapter;
    bool IsButton() const override { return true; }
    void OnClick(std::function<void()> command) override {
        QObject::connect(this->widget_, &QAbstractButton::clicked, this->widget_, std::move(command));
    }
};

using PushButtonAdapter = ButtonAdapter<QPushButton>;

class CheckBoxAdapter final : public ButtonAdapter<QCheckBox> {
public:
    using ButtonAdapter::ButtonAdapter;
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
        widget_->setChecked(state == 1);
        widget_->setAutoExclusive(true);
    }
};

// A frame around other controls: no text to exchange.
class GroupBoxAdapter final : public ControlAdapter {
public:
    using ControlAdapter::ControlAdapter;
};

}  // namespace

std::unique_ptr<ControlAdapter> MakeControl(const ControlTemplate& c, QWidget* parent) {
    const QString caption = QString::fromStdString(c.caption);
    switch (c.kind) {
        case ControlKind::kEdit:
            if (Has(c, style::ES_MULTILINE)) {
                auto* box = new TextBox(Has(c, style::ES_READONLY), Has(c, style::ES_WANTRETURN), parent);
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
            button->setDefault((c.styles & 0xF) == style::BS_DEFPUSHBUTTON);
            return std::make_unique<PushButtonAdapter>(button);
        }
        case ControlKind::kCheckBox:
            return std::make_unique<CheckBoxAdapter>(new QCheckBox(caption, parent));
        case ControlKind::kRadioButton:
            return std::make_unique<RadioButtonAdapter>(new QRadioButton(caption, parent));
        case ControlKind::kStatic: {
            auto* label = new StaticText(caption, parent);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment((c.styles & 0xF) == style::SS_CENTER ? Qt::AlignCenter
                                                                   : Qt::AlignLeft | Qt::AlignTop);
            if (Has(c, style::SS_SUNKEN)) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            return std::make_unique<StaticAdapter>(label);
        }
        case ControlKind::kPicture: {
            auto* picture = new QLabel(parent);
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
    return nullptr;
}

}  // namespace afx
