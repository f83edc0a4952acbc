// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/caption_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "platform/control_text.h"

namespace afx {

// Works out the width a caption takes by asking the widget's class for it. Check boxes, radio
// buttons, group boxes and labels answer through their own size hints; other buttons are measured
// from the visible caption plus the style's frame and margin on both sides. The second overload
// answers for a label with another text, using a throwaway label.
int NeededWidth(const QWidget* control) {
    const QFontMetrics metrics = control->fontMetrics();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
        if (button->text().isEmpty()) return 0;
        if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
            // Indicator, spacing, text and the focus frame, as the style
            // itself sizes the button.
            return button->sizeHint().width();
        }
        const QStyle* style = button->style();
        QStyleOptionButton option;
        option.initFrom(button);
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        const QString shown = QString::fromStdString(VisibleCaption(button->text().toStdString()));
        // A caption 60 pixels wide with a frame of 2 and a margin of 4 needs 60 + 2 * (2 + 4) =
        // 72.
        return metrics.horizontalAdvance(shown) + 2 * (frame + margin);
    }
    if (auto* group = qobject_cast<const QGroupBox*>(control)) {
        return group->title().isEmpty() ? 0 : group->minimumSizeHint().width();
    }
    if (auto* label = qobject_cast<const QLabel*>(control)) {
        // Text, frame, margin and indent, every line of a multi-line text.
        return label->text().isEmpty() ? 0 : label->sizeHint().width();
    }
    return 0;
}

int NeededWidth(const QWidget* control, const QString& text) {
    auto* label = qobject_cast<const QLabel*>(control);
    if (label == nullptr) return 0;
    // Measuring on a copy leaves the real label's text alone. Whatever affects the width has to be
    // copied before sizeHint is read; word wrap is not, so lines count at full length.
    QLabel probe;
    probe.setFont(label->font());
    probe.setFrameStyle(label->frameStyle());
    probe.setLineWidth(label->lineWidth());
    probe.setMargin(label->margin());
    probe.setIndent(label->indent());
    probe.setTextFormat(label->textFormat());
    probe.setText(text);
    return probe.sizeHint().width();
}

}  // namespace afx
