// Start of the viewer: the application, its three forms and the message loop.
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "platform/core/Ini.h"
#include "platform/core/LargeBlocks.h"
#include "platform/qt/FontSetupAhead.h"
#include "platform/qt/MoxApplication.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowRules.h"
#include "viewer/CommandLine.h"
#include "viewer/ReportRenderer.h"
#include "viewer/ViewerSettings.h"
#include "viewer/qt/ReportPreview.h"
#include "viewer/qt/TformImages.h"
#include "viewer/qt/TformMain.h"
#include "viewer/qt/TformRave.h"

#include <QThreadPool>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vistrel {

int WinMain(int argc, char** argv) {
    // The first page's paint fills a backing store of some MB and the page
    // model, glyph caches and controls take more: from heap room in huge
    // pages, that costs a few faults instead of hundreds.
    platform::ReserveHugePageHeap(std::size_t{16} << 20);
    // The report named on the command line is read and parsed, and the font
    // configuration loaded, while the application and its forms are made.
    if (argc > 1) {
        const ViewerCommand cmd = ParseViewerCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        if (cmd.kind == ViewerCommand::Report) BeginXmlDocumentLoad(cmd.path, ReportRootTag(cmd.batch));
    }
    FontSetupAhead fonts;
    MoxApplication app(argc, argv);
    QApplication::setApplicationName("Vistrel");
    QApplication::setApplicationDisplayName(kViewerTitle);
    InstallQtPlatform();
    platform::InstallWindowRules();
    InstallReportPreviewRunner();
    // Qt spreads each tall fill (a scroll bar's, a long rule's) over the
    // threads of the global pool, starting them at the first such paint. A
    // report page's fills are small: one thread is enough, and it is started
    // now, while the forms are made, instead of eight during the first paint.
    // It is kept for the program's life: Qt converts a large picture (as it
    // is read, as the PDF engine stores it) in pieces on the pool and waits
    // for every piece, so a thread that could not be started again once the
    // memory runs short would leave the viewer waiting for ever.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
    QThreadPool::globalInstance()->start([] {});

    // What a save of the settings cut off by a crash left in the settings
    // folder: the folder the viewer was started from, which holds other
    // files too, so nothing but the settings file's own.
    platform::RemoveLeftoverTemporaryFiles(platform::FolderOf(ViewerIniPath()), {kViewerIniName}, true);
    // A settings file that is there but cannot be read (a pipe, a folder, a
    // file far too large) gives the defaults; the user is told which file.
    if (const std::string why = platform::IniReadRefusal(ViewerIniPath()); !why.empty())
        ShowMessage(platform::SettingsNotReadMessage(ViewerIniPath(), why) + ".");

    std::vector<std::string> args;
    const QStringList qargs = QApplication::arguments();
    for (int i = 1; i < qargs.size(); ++i) args.push_back(FromQPath(qargs[i]));
    // A report named on the command line is shown in its preview alone; the
    // settings and images dialogs cannot be reached from it.
    const bool reportOnly = ParseViewerCommandLine(args).kind == ViewerCommand::Report;

    int rc = 0;
    fonts.Wait();
    {
        // Created once each, in this order, and kept until the program ends.
        TformMain mainForm;
        formMain = &mainForm;
        std::optional<TformRave> raveForm;
        std::optional<TformImages> imagesForm;
        if (!reportOnly) {
            formRave = &raveForm.emplace();
            formImages = &imagesForm.emplace();
        }

        bool keepOpen = false;
        MoxApplication::Guard([&] {
            keepOpen = mainForm.FormShow(args);
            return true;
        });
        if (keepOpen) {
            mainForm.show();
            rc = QApplication::exec();
        }
        formImages = nullptr;
        formRave = nullptr;
        formMain = nullptr;
    }
    EndXmlDocumentLoad();  // one that was not taken
    return rc;
}

}  // namespace vistrel
