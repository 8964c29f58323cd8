// Moxtn: the main program. Takes no command-line arguments.
#include <exception>

#include "frame/qt/FormShells.h"
#include "frame/qt/Launchers.h"
#include "frame/qt/MainWindow.h"
#include "platform/qt/MoxApplication.h"
#include "platform/qt/QtPlatform.h"

int main(int argc, char** argv)
{
    MoxApplication app(argc, argv);
    try {
        InstallQtPlatform();
        InstallFrameLaunchers();
        CreateApplicationForms();
        formMain->show();
        formMain->activateWindow();
        app.exec();
        DestroyApplicationForms();
    } catch (const std::exception& e) {
        MoxApplication::ReportException(e.what());
    }
    return 0;
}
