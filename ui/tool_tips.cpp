/*
 * Shows tips for registered controls in place of Qt's default handling. AddTool stores the text
 * and installs this object as the control's event filter; eventFilter then answers tooltip events
 * with the wrapped text and the set duration. Controls absent from texts_ keep Qt's usual
 * behaviour.
 */
#include "ui/tool_tips.h"

#include <QHelpEvent>
#include <QStringList>
#include <QTextLayout>
#include <QToolTip>
#include <QWidget>

CToolTips::CToolTips(int maxWidth, int showMilliseconds, QObject* parent)
    : QObject(parent), maxWidth_(maxWidth), showMilliseconds_(showMilliseconds) {}

void CToolTips::AddTool(QWidget* control, const QString& text) {
    texts_.insert(control, text);
    control->setToolTip(text);
    control->setAccessibleDescription(text);
    control->installEventFilter(this);
}

QString CToolTips::ShownText(const QWidget* control) const {
    return WrapToWidth(texts_.value(control), QToolTip::font(), maxWidth_);
}

QString CToolTips::WrapToWidth(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text the line takes, so it must be set before the line's
        // range is read and the next line is created.
        line.setLineWidth(width);
        lines.append(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}

bool CToolTips::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || !texts_.contains(watched)) {
        return QObject::eventFilter(watched, event);
    }
    auto* control = static_cast<QWidget*>(watched);
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), ShownText(control), control, QRect(), showMilliseconds_);
    // Ends the event here; passed on, it would let the control show its unwrapped tooltip
    // property.
    return true;
}
