#include "platform/qt/LettersKept.h"

#include "platform/core/CodePage.h"
#include "platform/qt/QtText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

namespace platform {

namespace {

constexpr const char* kEveryLetter = "moxtnTakesEveryLetter";
// How long a note stays (while its field has the focus): that of refused
// letters, and that of a text read with letters lost. A click on a note
// takes it away at once.
constexpr int kRefusalNoteMs = 10000;
constexpr int kLostNoteMs = 15000;

// "Ł" (U+0141): the character, and its number for one that shows nothing.
QString NamedLetter(char32_t letter) {
    return QStringLiteral("\"%1\" (U+%2)")
        .arg(QString::fromUcs4(&letter, 1),
             QString::number(static_cast<uint>(letter), 16).toUpper().rightJustified(4, '0'));
}

// "a", "a and b", "a, b and c".
QString Listed(const QString& letters) {
    QStringList named;
    for (const char32_t letter : letters.toUcs4()) named << NamedLetter(letter);
    if (named.size() < 2) return named.join(QString());
    const QString last = named.takeLast();
    return named.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QString CodePageLacks(const QString& letters) {
    return QStringLiteral("texts are kept in the Windows-1252 code page, which has no %1.")
        .arg(letters.toUcs4().size() > 1 ? QStringLiteral("such characters") : QStringLiteral("such character"));
}

bool IsTextEditor(const QWidget* w) {
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return plain->textInteractionFlags() & Qt::TextEditable;
    if (const auto* rich = qobject_cast<const QTextEdit*>(w)) return rich->textInteractionFlags() & Qt::TextEditable;
    return false;
}

// Whether a field takes names of files and folders: marked so, or a field of
// a file dialog.
bool TakesNames(const QWidget* field) {
    if (field->property(kEveryLetter).toBool()) return true;
    for (const QWidget* w = field; w; w = w->parentWidget())
        if (qobject_cast<const QFileDialog*>(w)) return true;
    return false;
}

// The text field an event to watched goes into: a line edit, a text editor
// (also through its viewport, which takes its mouse, drops and menu) or an
// editable combo box (its line edit); nullptr for anything else, for a field
// that cannot be typed in now and for one that takes every letter.
QWidget* FieldOf(QObject* watched) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return nullptr;
    QWidget* field = nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        if (!line->isReadOnly()) field = line;
    } else if (IsTextEditor(w)) {
        field = w;
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->isEditable() && combo->lineEdit() && !combo->lineEdit()->isReadOnly()) field = combo->lineEdit();
    } else if (QWidget* area = w->parentWidget(); area && IsTextEditor(area)) {
        if (w == static_cast<QAbstractScrollArea*>(area)->viewport()) field = area;
    }
    if (!field || !field->isEnabled() || TakesNames(field)) return nullptr;
    return field;
}

// Whether action is the Paste of a field's own menu: named so (Qt 6.5 on),
// else by its text.
bool IsPaste(const QAction* action, const QWidget* field) {
    if (action->objectName() == QLatin1String("edit-paste")) return true;
    const char* context = qobject_cast<const QLineEdit*>(field) ? "QLineEdit" : "QWidgetTextControl";
    return action->text().section(QLatin1Char('\t'), 0, 0) == QCoreApplication::translate(context, "&Paste");
}

// The lines a field shows.
QStringList LinesOf(const QWidget* field) {
    if (const auto* line = qobject_cast<const QLineEdit*>(field)) return {line->text()};
    QStringList lines;
    const QTextDocument* document = nullptr;
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(field)) document = plain->document();
    if (const auto* rich = qobject_cast<const QTextEdit*>(field)) document = rich->document();
    if (document)
        for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) lines << b.text();
    return lines;
}

// The line of a field its text cursor stands in.
QStringList CurrentLineOf(const QWidget* field) {
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(field)) return {plain->textCursor().block().text()};
    if (const auto* rich = qobject_cast<const QTextEdit*>(field)) return {rich->textCursor().block().text()};
    return LinesOf(field);
}

// The point under the field's text cursor where its note goes, on the screen.
QPoint NotePlace(const QWidget* field) {
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(field))
        return plain->viewport()->mapToGlobal(plain->cursorRect().bottomLeft() + QPoint(0, 4));
    if (const auto* rich = qobject_cast<const QTextEdit*>(field))
        return rich->viewport()->mapToGlobal(rich->cursorRect().bottomLeft() + QPoint(0, 4));
    return field->mapToGlobal(QPoint(0, field->height() + 2));
}

class LettersKeptRule : public QObject {
public:
    explicit LettersKeptRule(QObject* parent) : QObject(parent) {
        note_ = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        note_->setObjectName(QStringLiteral("lettersNote"));
        note_->setAttribute(Qt::WA_ShowWithoutActivating);
        note_->setTextFormat(Qt::PlainText);
        note_->setWordWrap(true);
        note_->setMargin(6);
        note_->setFrameShape(QFrame::Box);
        note_->setForegroundRole(QPalette::ToolTipText);
        note_->setBackgroundRole(QPalette::ToolTipBase);
        note_->setAutoFillBackground(true);
        note_->setMaximumWidth(440);
        hide_.setSingleShot(true);
        connect(&hide_, &QTimer::timeout, this, [this] { HideNote(); });
    }
    ~LettersKeptRule() override { delete note_; }

    QString Shown() const { return note_->isVisible() ? note_->text() : QString(); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == note_) {
            if (event->type() != QEvent::MouseButtonPress) return false;
            HideNote();
            return true;
        }
        switch (event->type()) {
            case QEvent::KeyPress: return KeyPressed(watched, static_cast<QKeyEvent*>(event));
            case QEvent::InputMethod: return InputCommitted(watched, static_cast<QInputMethodEvent*>(event));
            case QEvent::Drop: return Dropped(watched, static_cast<QDropEvent*>(event));
            case QEvent::MouseButtonRelease: return MiddleButton(watched, static_cast<QMouseEvent*>(event));
            case QEvent::ContextMenu: return Menu(watched, static_cast<QContextMenuEvent*>(event));
            case QEvent::FocusIn:
                if (QWidget* field = FieldOf(watched)) SayLettersLost(field, LinesOf(field));
                return false;
            case QEvent::FocusOut:
                // A menu of the field's own (its Paste) leaves the note.
                if (IsFieldOrHolder(watched) && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                    HideNote();
                return false;
            case QEvent::Hide:
                if (IsFieldOrHolder(watched)) HideNote();
                return false;
            case QEvent::ApplicationDeactivate: HideNote(); return false;
            default: return false;
        }
    }

private:
    // Whether watched is the field the note is about or holds it (the
    // editable combo box that has the focus for its line edit).
    bool IsFieldOrHolder(QObject* watched) const {
        auto* w = qobject_cast<QWidget*>(watched);
        return field_ && w && (w == field_ || w->isAncestorOf(field_));
    }

    // The characters of text the field cannot keep, said when there are any:
    // then the text is refused.
    bool Refused(QWidget* field, const QString& text, LettersCame how) {
        const QString letters = LettersNotKept(text);
        if (letters.isEmpty()) return false;
        // Letters refused while their note still shows are named together,
        // each once.
        const QString before = field == field_ && note_->isVisible() && how == how_ ? refused_ : QString();
        refused_ = LettersNotKept(before + letters);
        how_ = how;
        // What is typed into a password field is not shown, refused or not.
        const auto* line = qobject_cast<const QLineEdit*>(field);
        const bool secret = line && line->echoMode() != QLineEdit::Normal;
        ShowNote(field, RefusedLettersNote(secret ? QString() : refused_, how));
        hide_.start(kRefusalNoteMs);
        return true;
    }

    bool KeyPressed(QObject* watched, QKeyEvent* key) {
        QWidget* field = FieldOf(watched);
        if (!field) return false;
        // A field given its text while it had the focus says at the first key.
        if (field != field_) SayLettersLost(field, CurrentLineOf(field));
        if (key->matches(QKeySequence::Paste))
            return Refused(field, QGuiApplication::clipboard()->text(QClipboard::Clipboard), LettersCame::Pasted);
        return Refused(field, key->text(), LettersCame::Typed);
    }

    bool InputCommitted(QObject* watched, QInputMethodEvent* input) {
        QWidget* field = FieldOf(watched);
        if (!field || !Refused(field, input->commitString(), LettersCame::Typed)) return false;
        // What the input method was composing goes, with nothing put in.
        QInputMethodEvent nothing;
        QCoreApplication::sendEvent(watched, &nothing);
        return true;
    }

    bool Dropped(QObject* watched, QDropEvent* drop) {
        QWidget* field = FieldOf(watched);
        if (!field || !drop->mimeData() || !drop->mimeData()->hasText()) return false;
        if (!Refused(field, drop->mimeData()->text(), LettersCame::Dropped)) return false;
        drop->setDropAction(Qt::IgnoreAction);
        drop->ignore();
        return true;
    }

    // The middle button pastes the text selected anywhere (X11's selection).
    bool MiddleButton(QObject* watched, QMouseEvent* mouse) {
        if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) return false;
        QWidget* field = FieldOf(watched);
        return field && Refused(field, QGuiApplication::clipboard()->text(QClipboard::Selection), LettersCame::Pasted);
    }

    // The field's own menu, with its Paste checked as Ctrl+V is and without
    // the submenu of Unicode control characters, which the code page lacks.
    bool Menu(QObject* watched, QContextMenuEvent* event) {
        QWidget* field = FieldOf(watched);
        if (!field || field->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
        QMenu* menu = nullptr;
        if (auto* line = qobject_cast<QLineEdit*>(field)) menu = line->createStandardContextMenu();
        if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) menu = plain->createStandardContextMenu(event->pos());
        if (auto* rich = qobject_cast<QTextEdit*>(field)) menu = rich->createStandardContextMenu(event->pos());
        if (!menu) return false;
        for (QAction* action : menu->actions()) {
            if (action->menu() &&
                qstrcmp(action->menu()->metaObject()->className(), "QUnicodeControlCharacterMenu") == 0)
                menu->removeAction(action);
            if (!IsPaste(action, field)) continue;
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QPointer<QWidget> pasteInto = field;
            connect(action, &QAction::triggered, this, [this, pasteInto] {
                if (!pasteInto ||
                    Refused(pasteInto, QGuiApplication::clipboard()->text(QClipboard::Clipboard), LettersCame::Pasted))
                    return;
                QMetaObject::invokeMethod(pasteInto, "paste");
            });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        event->accept();
        return true;
    }

    void SayLettersLost(QWidget* field, const QStringList& lines) {
        QString lost;
        for (const QString& line : lines)
            if (line.contains(QLatin1Char('?')))  // what lost letters holds "?" for them
                lost += QString::fromUtf8(LettersLostFrom(FromQString(line)));
        const QString letters = LettersNotKept(lost);  // each once
        if (letters.isEmpty()) return;
        refused_.clear();
        ShowNote(field, LostLettersNote(letters));
        hide_.start(kLostNoteMs);
    }

    void ShowNote(QWidget* field, const QString& text) {
        field_ = field;
        note_->setText(text);
        note_->adjustSize();
        QPoint at = NotePlace(field);
        if (const QScreen* screen = field->screen()) {
            const QRect area = screen->availableGeometry();
            at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - note_->width())));
            if (at.y() + note_->height() > area.bottom())
                at.setY(field->mapToGlobal(QPoint(0, 0)).y() - note_->height() - 2);
        }
        note_->move(at);
        note_->show();
        note_->raise();
    }

    void HideNote() {
        hide_.stop();
        note_->hide();
        field_ = nullptr;
        refused_.clear();
    }

    QLabel* note_ = nullptr;
    QPointer<QWidget> field_;  // the field the note is about
    QTimer hide_;  // takes the note away after a while
    QString refused_;  // the letters it names
    LettersCame how_ = LettersCame::Typed;
};

QPointer<LettersKeptRule> gRule;

}  // namespace

QString LettersNotKept(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return QString::fromUtf8(
        LettersTheCodePageLacks(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))));
}

QString RefusedLettersNote(const QString& letters, LettersCame how) {
    const QString lacks = CodePageLacks(letters);
    switch (how) {
        case LettersCame::Typed:
            return QStringLiteral("%1 cannot be typed here: %2")
                .arg(letters.isEmpty() ? QStringLiteral("This character") : Listed(letters), lacks);
        case LettersCame::Pasted:
        case LettersCame::Dropped:
            return QStringLiteral("Not %1: the text holds %2, and %3")
                .arg(how == LettersCame::Pasted ? QStringLiteral("pasted") : QStringLiteral("dropped"),
                     letters.isEmpty() ? QStringLiteral("a character") : Listed(letters), lacks);
    }
    return QString();
}

QString LostLettersNote(const QString& letters) {
    QString lacks = CodePageLacks(letters);
    lacks.chop(1);  // its full stop
    return QStringLiteral(
               "This text was read with %1, and %2: they show as \"?\", and a change to the text saves "
               "them as \"?\".")
        .arg(Listed(letters), lacks);
}

void InstallLettersKept() {
    if (gRule || !qApp) return;
    gRule = new LettersKeptRule(qApp);
    qApp->installEventFilter(gRule);
}

void TakesEveryLetter(QWidget* field) { field->setProperty(kEveryLetter, true); }

QString ShownLettersNote() { return gRule ? gRule->Shown() : QString(); }

}  // namespace platform
