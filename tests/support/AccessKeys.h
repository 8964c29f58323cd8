// The access keys (the letter after "&" in a caption) of one window, and the
// pairs of controls that answer the same key at the same time. Two controls
// clash when they share a key and can be on screen together: pages of one
// tab or stacked widget are never shown together, so a page's controls
// clash only with their own page's and with those outside the pages. The
// menu bar's titles, the tab titles, buttons (with the keys given to them
// besides their captions' access keys), group boxes and labels with a buddy
// share the window; each menu's items are a set of their own.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>
#include <utility>
#include <vector>

namespace testsupport {

struct AccessKeyUse {
    QString key;  // "Alt+D"
    QString control;  // object name and caption, for the message
    std::vector<std::pair<const QStackedWidget*, int>> pages;
};

// The key a caption gives, empty when it has none ("&&" is a plain "&").
inline QString AccessKeyOf(const QString& caption) { return QKeySequence::mnemonic(caption).toString(); }

// The pages of stacked widgets that w lies on, up to its window.
inline std::vector<std::pair<const QStackedWidget*, int>> PagesOf(const QWidget* w) {
    std::vector<std::pair<const QStackedWidget*, int>> pages;
    for (const QWidget* child = w; child && !child->isWindow(); child = child->parentWidget())
        if (auto* stack = qobject_cast<const QStackedWidget*>(child->parentWidget()))
            pages.emplace_back(stack, stack->indexOf(const_cast<QWidget*>(child)));
    return pages;
}

inline bool OnScreenTogether(const AccessKeyUse& a, const AccessKeyUse& b) {
    for (const auto& [stack, page] : a.pages)
        for (const auto& [otherStack, otherPage] : b.pages)
            if (stack == otherStack && page != otherPage) return false;
    return true;
}

inline QString Named(const QObject* o, const QString& caption) {
    return (o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName()) + " \"" +
           caption + "\"";
}

inline void AddUse(std::vector<AccessKeyUse>& uses, const QWidget* w, const QObject* named, const QString& caption) {
    const QString key = AccessKeyOf(caption);
    if (!key.isEmpty()) uses.push_back({key, Named(named, caption), PagesOf(w)});
}

inline void AddClashes(const std::vector<AccessKeyUse>& uses, const QString& where, QStringList& clashes) {
    for (std::size_t i = 0; i < uses.size(); ++i)
        for (std::size_t j = i + 1; j < uses.size(); ++j)
            if (uses[i].key == uses[j].key && OnScreenTogether(uses[i], uses[j]))
                clashes << where + ": " + uses[i].key + " of " + uses[i].control + " and " + uses[j].control;
}

// Every clash of window, one text each; empty when every key is unique.
inline QStringList AccessKeyClashes(const QWidget& window) {
    std::vector<AccessKeyUse> uses;
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(const_cast<QWidget*>(&window));
    for (const QWidget* w : widgets) {
        if (w->window() != &window) continue;  // a window of its own
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
            // The caption's access key, or a key given to the button.
            if (!b->shortcut().isEmpty()) uses.push_back({b->shortcut().toString(), Named(w, b->text()), PagesOf(w)});
        } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
            AddUse(uses, w, w, g->title());
        } else if (auto* l = qobject_cast<const QLabel*>(w)) {
            if (l->buddy()) AddUse(uses, w, w, l->text());
        } else if (auto* bar = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < bar->count(); ++i) AddUse(uses, w, w, bar->tabText(i));
        } else if (auto* menus = qobject_cast<const QMenuBar*>(w)) {
            for (const QAction* a : menus->actions()) AddUse(uses, w, a, a->text());
        }
    }
    QStringList clashes;
    AddClashes(uses, window.objectName(), clashes);
    for (const QMenu* menu : window.findChildren<QMenu*>()) {
        std::vector<AccessKeyUse> items;
        for (const QAction* a : menu->actions()) {
            const QString key = AccessKeyOf(a->text());
            if (!key.isEmpty()) items.push_back({key, Named(a, a->text()), {}});
        }
        AddClashes(items, window.objectName() + " menu " + menu->title(), clashes);
    }
    return clashes;
}

// The command buttons of window (its own, not those of another window, nor
// the parts Qt makes of a tab bar, a menu bar or an edit) that answer no key
// by themselves: neither their caption's access key nor a key given them.
inline QStringList ButtonsWithoutKey(const QWidget& window) {
    QStringList keyless;
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (b->window() != &window || !(qobject_cast<const QPushButton*>(b) || qobject_cast<const QToolButton*>(b)))
            continue;
        const QWidget* part = b->parentWidget();
        if (b->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QTabBar*>(part) ||
            qobject_cast<const QMenuBar*>(part) || qobject_cast<const QLineEdit*>(part))
            continue;
        if (b->shortcut().isEmpty()) keyless << Named(b, b->text());
    }
    return keyless;
}

}  // namespace testsupport
