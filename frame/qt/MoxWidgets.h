// Small widgets that behave like the controls the main window was laid out
// with: a radio group with an item index, and a focus-out ("Exit") filter.
#pragma once

#include <QButtonGroup>
#include <QFont>
#include <QGroupBox>
#include <QObject>
#include <QStringList>
#include <functional>

class QRadioButton;

// A group of radio buttons with an item index (-1 for none). Setting the
// index from code checks the new button and, when that changes the choice,
// emits clicked() exactly as a user's click does.
class MoxRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    MoxRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int ItemIndex() const;
    // An index past the last item selects the last one; below 0 selects none.
    void SetItemIndex(int index);
    int Count() const;
    QRadioButton* Button(int index) const;

signals:
    void clicked();

private:
    QButtonGroup* group_;
};

// Runs a handler when the watched control loses the focus to another
// control of the same window (not to a popup, a menu or another window).
class ExitFilter : public QObject {
public:
    ExitFilter(QWidget* control, std::function<void()> handler);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> handler_;
};

// The named font when it is installed, else the system's fixed-pitch font,
// so report and text columns stay aligned. pointSize <= 0 keeps the default.
QFont FixedPitchFont(const QString& family, int pointSize = 0);
