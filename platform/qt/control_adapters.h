// SPDX-License-Identifier: GPL-3.0-or-later
// One small adapter per kind of control a template makes: it creates the
// control's widget and reads and writes what the dialog's code exchanges with
// it (text, check state, input limit), so that the dialog and the data
// exchange never ask a widget what class it is.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/dialog_template.h"

class QWidget;

namespace afx {

class ControlAdapter {
public:
    explicit ControlAdapter(QWidget* widget) : widget_(widget) {}
    virtual ~ControlAdapter() = default;
    ControlAdapter(const ControlAdapter&) = delete;
    ControlAdapter& operator=(const ControlAdapter&) = delete;

    QWidget* widget() const { return widget_; }

    // What the control shows: an edit box's text, a caption otherwise; empty
    // for a control without text (a picture, a group box).
    virtual std::string ReadText() const { return {}; }
    // Shows `text`, writing the widget only when it shows something else, so
    // an unchanged box keeps its caret and scroll position and a long text is
    // not laid out again.
    virtual void WriteText(const std::string&) {}
    // Edit boxes: selects the whole text; limits what the user may enter.
    virtual void SelectAllText() {}
    virtual void LimitText(int) {}
    // Check boxes (0 unchecked, 1 checked, 2 indeterminate) and radio buttons
    // (0 or 1); empty for other controls, which ignore a write.
    virtual std::optional<int> ReadCheck() const { return std::nullopt; }
    virtual void WriteCheck(int) {}
    // Buttons of every kind: `command` runs on each click. True for buttons.
    virtual bool IsButton() const { return false; }
    virtual void OnClick(std::function<void()>) {}

private:
    QWidget* widget_;
};

// Creates the widget of `control` as a child of `parent`, with its caption,
// and the adapter for its kind.
std::unique_ptr<ControlAdapter> MakeControl(const ControlTemplate& control, QWidget* parent);

}  // namespace afx
