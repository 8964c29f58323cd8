/*
 * Cuts a label's text at the moment it is needed: painting and the tooltip event both compare
 * ShownText() with text(), and only a difference makes them leave the QLabel behaviour. Nothing is
 * cached, so a new width or font counts at the next paint.
 */
#include "platform/qt/ElidedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include "platform/qt/WindowRules.h"

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget* parent) : QLabel(parent), mode_(mode) {
    // The cut works on raw characters, so markup must not be interpreted.
    setTextFormat(Qt::PlainText);
    // Ignored makes layouts disregard the hint's width, which QLabel takes from the whole text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QString ElidedLabel::ShownText() const {
    return fontMetrics().elidedText(text(), mode_, contentsRect().width(), Qt::TextSingleLine);
}

QString ElidedLabel::ToolTipText() const {
    if (ShownText() == text()) return toolTip();
    return toolTip().isEmpty() ? text() : text() + QLatin1Char('\n') + toolTip();
}

QSize ElidedLabel::minimumSizeHint() const {
    // As narrow as an ellipsis; as high as a line.
    const QSize hint = QLabel::minimumSizeHint();
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("\u2026")), hint.height());
}

bool ElidedLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && ShownText() != text()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), platform::PlainToolTipText(ToolTipText()),
                           this);
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
    const QString shown = ShownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // QLabel::paintEvent is not called for a cut text, so its frame is drawn here.
    drawFrame(&painter);
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}
