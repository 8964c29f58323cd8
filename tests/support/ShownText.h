// What a user reads in a label or a tooltip: its text as plain text, or the
// text of the markup when the label takes its text as rich text.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QTextDocument>
#include <QWidget>

namespace testsupport {

// Whether label takes its text as markup.
inline bool ShowsRichText(const QLabel& label) {
    return label.textFormat() == Qt::RichText ||
           (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
}

inline QString ShownText(const QLabel& label) {
    if (!ShowsRichText(label)) return label.text();
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText();
}

// The tooltip on screen now, as the user reads it; empty when none is shown.
inline QString ShownToolTip() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* tip = qobject_cast<QLabel*>(w); tip && w->windowType() == Qt::ToolTip && w->isVisible())
            return ShownText(*tip);
    return QString();
}

}  // namespace testsupport
