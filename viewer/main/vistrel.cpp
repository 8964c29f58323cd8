// Vistrel: the report viewer. Shows one report XML file in a preview from
// which it is printed or saved; "-settings" shows the settings dialog; with
// no argument the developers' test window opens.
#include "platform/qt/MoxApplication.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtText.h"
#include "viewer/qt/TformMain.h"
#include "viewer/qt/TformRave.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    MoxApplication app(argc, argv);
    QApplication::setApplicationName("Vistrel");
    QApplication::setApplicationDisplayName(kViewerTitle);
    InstallQtPlatform();

    std::vector<std::string> args;
    const QStringList qargs = QApplication::arguments();
    for (int i = 1; i < qargs.size(); ++i)
        args.push_back(FromQPath(qargs[i]));

    TformRave formRave;
    TformMain formMain(formRave);
    if (!formMain.FormShow(args))
        return 0;
    formMain.show();
    return app.exec();
}
