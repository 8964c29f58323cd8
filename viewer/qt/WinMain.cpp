// Start of the viewer: the application, its three forms and the message loop.
#include "platform/qt/MoxApplication.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtText.h"
#include "viewer/CommandLine.h"
#include "viewer/ReportRenderer.h"
#include "viewer/qt/ReportPreview.h"
#include "viewer/qt/TformImages.h"
#include "viewer/qt/TformMain.h"
#include "viewer/qt/TformRave.h"

#include <string>
#include <vector>

namespace vistrel {

int WinMain(int argc, char** argv) {
    // The report named on the command line is read and parsed while the
    // application and its forms are made.
    if (argc > 1) {
        const ViewerCommand cmd = ParseViewerCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        if (cmd.kind == ViewerCommand::Report) BeginXmlDocumentLoad(cmd.path, ReportRootTag(cmd.batch));
    }
    MoxApplication app(argc, argv);
    QApplication::setApplicationName("Vistrel");
    QApplication::setApplicationDisplayName(kViewerTitle);
    InstallQtPlatform();
    InstallReportPreviewRunner();

    std::vector<std::string> args;
    const QStringList qargs = QApplication::arguments();
    for (int i = 1; i < qargs.size(); ++i) args.push_back(FromQPath(qargs[i]));

    int rc = 0;
    {
        // Created once each, in this order, and kept until the program ends.
        TformMain mainForm;
        formMain = &mainForm;
        TformRave raveForm;
        formRave = &raveForm;
        TformImages imagesForm;
        formImages = &imagesForm;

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
