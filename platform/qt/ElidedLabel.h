// A one-line label for a path or another text that may be longer than the
// room the window gives it: it never widens the window, shows as much of the
// text as fits with an ellipsis where the rest is left out, and while it is
// cut shows the whole text as its tooltip (before the label's own tooltip,
// when it has one). The text stays whole in text().
#pragma once

#include <QLabel>

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    // mode says which part gives way: Qt::ElideLeft keeps the end of a path,
    // where the file's own name stands.
    explicit ElidedLabel(Qt::TextElideMode mode, QWidget* parent = nullptr);

    // The text as it is painted now.
    QString ShownText() const;
    // The tooltip shown now: the whole text while it is cut, with the
    // label's own tooltip after it.
    QString ToolTipText() const;

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode mode_;
};
