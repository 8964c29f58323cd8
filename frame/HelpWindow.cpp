/*
 * Shows rich-text help files in one shared window and copies missing help files out of the
 * program's resources into a folder. The free ShowHelpFile creates formHelp on first need and
 * passes the name on; the member reads the file, fills the text view and ties the window to the
 * modal window in front, if there is one. InstallHelpFiles does not use the window.
 */
#include "frame/HelpWindow.h"

#include <QApplication>
#include <QFile>
#include <QTextEdit>
#include <QVBoxLayout>
#include <filesystem>

#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "platform/core/RtfReader.h"
#include "platform/qt/QtText.h"
#include "platform/qt/RtfView.h"
#include "platform/qt/WindowRules.h"
#include "season/OwnFiles.h"

// The help files are built into the program (help.qrc beside this file).
static void InitHelpResources() { Q_INIT_RESOURCE(help); }

namespace moxtn {

TformHelp* formHelp = nullptr;

TformHelp::TformHelp(QWidget* owner) : QDialog(nullptr), owner_(owner) {
    setObjectName("formHelp");
    setWindowTitle("MOX Tennis Help");
    setModal(false);
    resize(620, 460);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    memoHelp = new QTextEdit(this);
    memoHelp->setObjectName("memoHelp");
    memoHelp->setReadOnly(true);
    memoHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(memoHelp);
}

bool TformHelp::ShowHelpFile(const std::string& fileName) {
    const platform::RtfReadResult read = platform::ReadRtfFile(fileName);
    if (!read.ok) {
        ShowMessageBox(read.error, "Help", MsgButtons::Ok);
        return false;
    }
    platform::ShowRtfDocument(memoHelp, read.document);
    // A modal window (the tournament window, the headings dialog) blocks
    // every window that is not its own: the help window goes with the one
    // that asked for it, so it can be scrolled and closed beside it.
    QWidget* modal = QApplication::activeModalWidget();
    // setParent hides the window and can lose its place, so the geometry is read before it.
    // Passing the window's own flags keeps it a separate window instead of a control inside modal,
    // and show() below brings it back.
    if (modal && modal != this && parentWidget() != modal) {
        const QRect where = geometry();
        setParent(modal, windowFlags());
        if (placed_) setGeometry(where);
    }
    show();
    raise();
    activateWindow();
    return true;
}

void TformHelp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show centres the window; later ones leave it where the user put it.
    if (!placed_) platform::CentreOver(this, owner_);
    placed_ = true;
}

void ShowHelpFile(const std::string& fileName) {
    if (!formHelp) formHelp = new TformHelp();
    formHelp->ShowHelpFile(fileName);
}

bool InstallHelpFiles(const std::string& folder, std::string* error) {
    InitHelpResources();
    std::string failed;
    for (const char* name : kHelpFileNames) {
        const std::string path = folder + "/" + name;
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) continue;
        QFile resource(QStringLiteral(":/help/") + QString::fromLatin1(name));
        // This reason stands when the resource cannot be opened; a write that fails can replace
        // it.
        std::string why = "it is not built into the program";
        if (resource.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = resource.readAll();
            if (platform::AtomicWriteFile(path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                          &why))
                continue;
        }
        // Failures are gathered instead of ending the loop, so one file that cannot be written
        // does not hold up the others.
        failed += (failed.empty() ? "" : "; ") + PathInText(path) + ": " + why;
    }
    if (failed.empty()) return true;
    if (error) *error = "Help file not written: " + failed;
    return false;
}

}  // namespace moxtn
