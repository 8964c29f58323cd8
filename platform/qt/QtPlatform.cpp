#include "platform/qt/QtPlatform.h"

#include "platform/qt/QtText.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

QString Caption(const std::string& caption) {
    return caption.empty() ? QApplication::applicationName() : ToQMessage(caption);
}

// Qt's own dialog with its title, opened in initialDir when that exists.
void PrepareDialog(QFileDialog& dialog, const std::string& title, const std::string& initialDir) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowTitle(ToQString(title));
    if (!initialDir.empty() && QDir(ToQPath(initialDir)).exists()) dialog.setDirectory(ToQPath(initialDir));
}

void PrepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    PrepareDialog(dialog, request.title, request.initialDir);
    // Name filters are matched without regard to case, as on Windows.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    const QStringList filters = QtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = request.filterIndex - 1;
        if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters.at(index));
    }
    if (!request.defaultExt.empty()) dialog.setDefaultSuffix(ToQString(request.defaultExt));
    if (!request.fileName.empty()) dialog.selectFile(ToQPath(request.fileName));
}

// The extension a save takes from its chosen file type: that of the type's
// first pattern of the form "*.ext"; empty when it has none.
QString FilterExtension(const QString& qtFilter) {
    const qsizetype open = qtFilter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = qtFilter.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open) return QString();
    for (const QString& pattern :
         qtFilter.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!pattern.startsWith(QLatin1String("*."))) continue;
        const QString ext = pattern.mid(2);
        if (!ext.isEmpty() && !ext.contains(QLatin1Char('*')) && !ext.contains(QLatin1Char('?'))) return ext;
    }
    return QString();
}

// A save dialog in which a name typed without an extension gets that of the
// chosen file type (the request's default one when the type has none), before
// the dialog asks about replacing an existing file.
class SaveFileDialog : public QFileDialog {
public:
    SaveFileDialog(QWidget* parent, QString defaultExt) : QFileDialog(parent), defaultExt_(std::move(defaultExt)) {
        connect(this, &QFileDialog::filterSelected, this, [this] { FollowFileType(); });
    }

    void accept() override {
        FollowFileType();
        // The dialog selects the existing file that a typed name completes to
        // with the extension in force while it was typed; the name as typed
        // now decides (a name picked from the list is in the edit as well).
        const auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name && !name->text().isEmpty())
            for (const char* viewName : {"listView", "treeView"})
                if (auto* view = findChild<QAbstractItemView*>(QLatin1String(viewName)); view && view->selectionModel())
                    view->selectionModel()->clearSelection();
        QFileDialog::accept();
    }

private:
    void FollowFileType() {
        if (defaultExt_.isEmpty()) return;
        const QString ext = FilterExtension(selectedNameFilter());
        setDefaultSuffix(ext.isEmpty() ? defaultExt_ : ext);
    }

    QString defaultExt_;
};

// The folder chooser. When it may make folders, a path typed into its name
// field that names nothing yet stands for a new folder: Choose stays on for
// it, and choosing it asks before the folder is made (OfferToCreateFolder).
// No leaves the chooser open.
class FolderDialog : public QFileDialog {
public:
    FolderDialog(QWidget* parent, bool allowCreate) : QFileDialog(parent), allowCreate_(allowCreate) {}

    // Called once the dialog is set up (its own controls exist then). A
    // folder offered that is not there yet (initialDir) is typed in as a new
    // folder, below the nearest folder above it that is there, where the
    // chooser opens.
    void TakeNewFolders(const QString& initialDir) {
        if (!allowCreate_) return;
        if (auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
            choose_ = buttons->button(QDialogButtonBox::Open);
        name_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!choose_ || !name_) return;
        // The dialog turns Choose off for a folder it cannot find, on every
        // change of the name and when its list changes; it is turned on again
        // after each.
        choose_->installEventFilter(this);
        connect(name_, &QLineEdit::textChanged, this, [this] { KeepChooseOn(); });
        if (initialDir.isEmpty() || QFileInfo::exists(initialDir)) return;
        QFileInfo above(QDir::cleanPath(initialDir));
        while (!above.isDir() && !above.isRoot()) above.setFile(above.absolutePath());
        if (!above.isDir()) return;
        setDirectory(above.absoluteFilePath());
        name_->setText(QDir(above.absoluteFilePath()).relativeFilePath(initialDir));
    }

    void accept() override {
        const QString folder = TypedNewFolder();
        if (!folder.isEmpty() && !OfferToCreateFolder(FromQPath(folder), FromQString(windowTitle()))) return;
        asked_ = !folder.isEmpty();
        QFileDialog::accept();
    }

    // Whether it closed right after its question about a new folder. The
    // window manager gives the focus back to the window a closed dialog
    // belongs to; closed while the focus is still on its way back from the
    // question, the chooser leaves no window with it.
    bool ClosedAfterQuestion() const { return asked_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == choose_ && event->type() == QEvent::EnabledChange) KeepChooseOn();
        return QFileDialog::eventFilter(watched, event);
    }

private:
    // The path typed into the name field when nothing of that name exists
    // yet; empty otherwise.
    QString TypedNewFolder() const {
        if (!allowCreate_ || !name_ || name_->text().trimmed().isEmpty()) return QString();
        const QStringList files = selectedFiles();
        if (files.isEmpty()) return QString();
        const QString path = QDir::cleanPath(files.first());
        return QFileInfo::exists(path) ? QString() : path;
    }

    void KeepChooseOn() {
        if (choose_ && !choose_->isEnabled() && !TypedNewFolder().isEmpty()) choose_->setEnabled(true);
    }

    bool allowCreate_;
    bool asked_ = false;
    QPushButton* choose_ = nullptr;
    QLineEdit* name_ = nullptr;
};

std::optional<std::string> RunFileDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return FromQPath(QDir::toNativeSeparators(files.first()));
}

QtMessageBoxes gQtBoxes;
QtFileDialogs gQtDialogs;
QtProcesses gQtProcesses;

// The top-level windows in the order the user last activated them, latest
// first. Right after a dialog closes no window is active for a moment (the
// window manager gives the focus back later), and the dialog that was active
// last is hidden or gone: the window the user works in is then the latest of
// these that is still shown.
class ActivationHistory : public QObject {
public:
    using QObject::QObject;

    QWidget* LatestShown() const {
        for (const QPointer<QWidget>& w : windows_)
            if (w && w->isVisible()) return w;
        return nullptr;
    }

    // The windows activated so far, latest first.
    const std::vector<QPointer<QWidget>>& Windows() const { return windows_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate) return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow()) return false;
        // Windows that are gone, and this one's earlier place, drop out.
        std::erase_if(windows_, [window](const QPointer<QWidget>& w) { return !w || w == window; });
        windows_.insert(windows_.begin(), window);
        return false;
    }

private:
    std::vector<QPointer<QWidget>> windows_;
};

QPointer<ActivationHistory> gActivations;

// Whether window is the modal dialog or was opened from it, directly or
// through other windows: such a window is not blocked by the dialog.
bool OpenedFrom(const QWidget* window, const QWidget* modal) {
    for (const QWidget* w = window; w; w = w->parentWidget())
        if (w == modal) return true;
    return false;
}

// The window asked from and the windows it belongs to, nearest first: those
// it was opened from, then the ones the user worked in before it (a window
// of its own, as the results-entry window, was opened from the window
// activated before it), latest first. None without a window asked from.
std::vector<QPointer<QWidget>> WindowsOf(QWidget* w) {
    std::vector<QPointer<QWidget>> windows;
    if (!w) return windows;
    const auto add = [&windows](QWidget* window) {
        if (window && std::find(windows.begin(), windows.end(), window) == windows.end()) windows.emplace_back(window);
    };
    for (QWidget* window = w->window(); window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr)
        add(window);
    if (gActivations)
        for (const QPointer<QWidget>& window : gActivations->Windows()) add(window);
    return windows;
}

// Something to say about a command after the command is done (the desktop's
// opener failed some seconds after "View HTML"). It is said over the window
// the command was given in, once the user works there: not over a window the
// user went on to meanwhile, whose next key or click it would take. A
// window closed meanwhile hands it to the window it belonged to (WindowsOf);
// while none of them is shown (the main window is hidden while a match is
// entered) it waits; with none of them left it is said at once.
class LateWord : public QObject {
public:
    LateWord(std::vector<QPointer<QWidget>> owners, std::function<void()> say)
        : QObject(QCoreApplication::instance()), owners_(std::move(owners)), say_(std::move(say)) {
        qApp->installEventFilter(this);
    }

    // Says it now when the user works in its window; else on the user's
    // return there.
    void SayWhenThere() {
        if (said_) return;
        bool left = false;
        QWidget* owner = nullptr;
        for (const QPointer<QWidget>& w : owners_) {
            if (!w) continue;
            left = true;
            if (w->isVisible()) {
                owner = w;
                break;
            }
        }
        // Hidden for now (the main window while a match is entered): it
        // waits to be shown again.
        if (left && (!owner || DialogParent() != owner)) return;
        said_ = true;
        qApp->removeEventFilter(this);
        deleteLater();
        say_();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window activated, its controls told so: looked at once the
        // activation is done.
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::WindowActivate && window && window->isWindow())
            QTimer::singleShot(0, this, [this] { SayWhenThere(); });
        return false;
    }

private:
    std::vector<QPointer<QWidget>> owners_;
    std::function<void()> say_;
    bool said_ = false;
};

void SayOver(std::vector<QPointer<QWidget>> owners, std::function<void()> say) {
    (new LateWord(std::move(owners), std::move(say)))->SayWhenThere();
}

}  // namespace

QWidget* DialogParent() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return QApplication::activeWindow();
    QWidget* current = QApplication::activeWindow();
    if (!current && gActivations) current = gActivations->LatestShown();
    return current && OpenedFrom(current, modal) ? current : modal;
}

int QtMessageBoxes::Show(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon,
                         int defaultButton) {
    QMessageBox box(DialogParent());
    box.setWindowTitle(Caption(caption));
    box.setText(ToQMessage(text));
    box.setTextFormat(Qt::PlainText);
    switch (icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    QMessageBox::StandardButtons set;
    QMessageBox::StandardButton escape = QMessageBox::NoButton;
    switch (buttons) {
        case MsgButtons::Ok:
            set = QMessageBox::Ok;
            escape = QMessageBox::Ok;
            break;
        case MsgButtons::OkCancel:
            set = QMessageBox::Ok | QMessageBox::Cancel;
            escape = QMessageBox::Cancel;
            break;
        case MsgButtons::YesNo:
            set = QMessageBox::Yes | QMessageBox::No;
            escape = QMessageBox::No;
            break;
        case MsgButtons::YesNoCancel:
            set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            escape = QMessageBox::Cancel;
            break;
        case MsgButtons::AbortRetryIgnore:
            set = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
            escape = QMessageBox::Abort;
            break;
    }
    box.setStandardButtons(set);
    box.setEscapeButton(escape);
    // Enter presses the default button: the one asked for, else the first,
    // as on Windows.
    switch (DefaultButtonOf(buttons, defaultButton)) {
        case MsgOk: box.setDefaultButton(QMessageBox::Ok); break;
        case MsgCancel: box.setDefaultButton(QMessageBox::Cancel); break;
        case MsgAbort: box.setDefaultButton(QMessageBox::Abort); break;
        case MsgRetry: box.setDefaultButton(QMessageBox::Retry); break;
        case MsgIgnore: box.setDefaultButton(QMessageBox::Ignore); break;
        case MsgYes: box.setDefaultButton(QMessageBox::Yes); break;
        case MsgNo: box.setDefaultButton(QMessageBox::No); break;
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    switch (clicked ? box.standardButton(clicked) : escape) {
        case QMessageBox::Ok: return MsgOk;
        case QMessageBox::Cancel: return MsgCancel;
        case QMessageBox::Abort: return MsgAbort;
        case QMessageBox::Retry: return MsgRetry;
        case QMessageBox::Ignore: return MsgIgnore;
        case QMessageBox::Yes: return MsgYes;
        case QMessageBox::No: return MsgNo;
        default: return DefaultMsgAnswer(buttons);
    }
}

std::optional<std::string> QtFileDialogs::OpenFile(const FileDialogRequest& request) {
    QFileDialog dialog(DialogParent());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    PrepareFileDialog(dialog, request);
    return RunFileDialog(dialog);
}

std::optional<std::string> QtFileDialogs::SaveFile(const FileDialogRequest& request) {
    SaveFileDialog dialog(DialogParent(), ToQString(request.defaultExt));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    PrepareFileDialog(dialog, request);
    return RunFileDialog(dialog);
}

std::optional<std::string> QtFileDialogs::ChooseFolder(const std::string& title, const std::string& initialDir,
                                                       bool allowCreate) {
    QPointer<QWidget> owner = DialogParent();
    std::optional<std::string> chosen;
    bool asked = false;
    {
        FolderDialog dialog(owner, allowCreate);
        PrepareDialog(dialog, title, initialDir);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        dialog.setOption(QFileDialog::ReadOnly, !allowCreate);
        dialog.TakeNewFolders(ToQPath(initialDir));
        chosen = RunFileDialog(dialog);
        asked = dialog.ClosedAfterQuestion();
    }
    // The window the chooser belonged to takes the focus back, as after a
    // folder that was there, once the chooser is gone.
    if (asked && owner && owner->isVisible()) owner->window()->activateWindow();
    return chosen;
}

bool QtProcesses::StartDetached(const std::string& program, const std::vector<std::string>& args,
                                const std::string& workingDir) {
    QStringList qargs;
    for (const std::string& a : args) qargs << ToQPath(a);
    return QProcess::startDetached(ToQPath(program), qargs, ToQPath(workingDir));
}

bool QtProcesses::OpenDocument(const std::string& path, std::function<void(DocumentFailure)> failed) {
    const QString file = ToQPath(path);
    if (!QFileInfo::exists(file)) return false;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    // The opener tries the desktop's programs in turn, which can take some
    // seconds, and may keep running as long as the program it started: it
    // is not waited for. Its exit status, when it comes, says whether a
    // program took the file: 3 is the opener's own "no method available",
    // no program for the file's type.
    // A failure found later is said where the page was asked for.
    std::vector<QPointer<QWidget>> askers = WindowsOf(DialogParent());
    auto* opening = new QProcess(QCoreApplication::instance());
    opening->setProcessChannelMode(QProcess::ForwardedChannels);
    opening->start(opener, {file});
    if (!opening->waitForStarted()) {
        delete opening;
        return false;
    }
    QObject::connect(opening, &QProcess::finished, opening,
                     [opening, askers, failed = std::move(failed)](int code, QProcess::ExitStatus status) {
                         opening->deleteLater();
                         if ((status == QProcess::NormalExit && code == 0) || !failed) return;
                         constexpr int kNoProgram = 3;
                         const DocumentFailure why = status == QProcess::NormalExit && code == kNoProgram
                                                         ? DocumentFailure::NoProgram
                                                         : DocumentFailure::Failed;
                         SayOver(askers, [failed, why] { failed(why); });
                     });
    return true;
}

namespace {

// "*.xtg)", "*.bmp,*.jpg" or "*.xtr": file patterns, with or without the
// closing parenthesis.
bool IsPatternList(QString text) {
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(')'))) text.chop(1);
    const QStringList tokens = text.split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts);
    if (tokens.isEmpty()) return false;
    for (const QString& t : tokens)
        if (!t.contains(QLatin1Char('*')) && !t.contains(QLatin1Char('?'))) return false;
    return true;
}

}  // namespace

QStringList QtNameFilters(const std::string& filter) {
    QStringList result;
    for (const FileFilterEntry& entry : ParseFileFilter(filter)) {
        QStringList patterns;
        for (const std::string& p : entry.patterns) {
            if (p == "*.*" || p == "*") {
                patterns << QStringLiteral("*");
                continue;
            }
            const QString written = ToQString(p);
            for (const QString& form : {written, written.toLower(), written.toUpper()})
                if (!patterns.contains(form)) patterns << form;
        }
        patterns.removeDuplicates();
        // Qt reads the patterns from the last parentheses of the label, so a
        // pattern list written into a Windows label (closed or not) is
        // replaced by the full one.
        QString label = ToQString(entry.label).trimmed();
        const qsizetype open = label.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && IsPatternList(label.mid(open + 1))) label = label.left(open).trimmed();
        if (label.isEmpty()) label = QStringLiteral("Files");
        result << label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return result;
}

void InstallQtPlatform() {
    if (!gActivations && qApp) {
        gActivations = new ActivationHistory(qApp);
        qApp->installEventFilter(gActivations);
    }
    SetMessageBoxes(&gQtBoxes);
    SetFileDialogs(&gQtDialogs);
    SetProcesses(&gQtProcesses);
}
