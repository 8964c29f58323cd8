#include "frame/FormShells.h"

#include <exception>
#include <filesystem>

#include "frame/InputHold.h"
#include "frame/Launchers.h"
#include "frame/MainWindow.h"
#include "platform/qt/MoxApplication.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/WindowRules.h"
#include "season/MoxConfiguration.h"
#include "stats/Season.h"

namespace moxtn {

::TdmodSeason* dmodSeason = nullptr;
TformEdPlayer* formEdPlayer = nullptr;
TformEditSeason* formEditSeason = nullptr;
TformImportEdit* formImportEdit = nullptr;
TformRearrange* formRearrange = nullptr;
TformSinglesDetails* formSinglesDetails = nullptr;
TformDoublesDetails* formDoublesDetails = nullptr;
TformSelectedMatches* formSelectedMatches = nullptr;
TformImportRoster* formImportRoster = nullptr;
TformConfDivs* formConfDivs = nullptr;
TformCareerRecords* formCareerRecords = nullptr;
TformEditSqSeason* formEditSqSeason = nullptr;
TformEditVbSeason* formEditVbSeason = nullptr;

void CreateApplicationForms() {
    auto* main = new TformMain();
    // An exception of the creation handler is shown and the program goes on.
    try {
        main->FormCreate();
    } catch (const std::exception& e) {
        MoxApplication::ReportException(e.what());
    }
    formGameEntry = new TformGameEntry(main);
    dmodSeason = &SeasonModule();
    formEdPlayer = new TformEdPlayer();
    formEditSeason = new TformEditSeason();
    formImportEdit = new TformImportEdit();
    formRearrange = new TformRearrange();
    formSinglesDetails = new TformSinglesDetails();
    formDoublesDetails = new TformDoublesDetails();
    // The details dialogs edit the lines of the results-entry window.
    formSinglesDetails->SetEntryWindow(formGameEntry);
    formDoublesDetails->SetEntryWindow(formGameEntry);
    formSelectedMatches = new TformSelectedMatches(main);
    formImportRoster = new TformImportRoster();
    formConfDivs = new TformConfDivs();
    formCareerRecords = new TformCareerRecords();
    formTourEntry = new TformTourEntry(main, formGameEntry);
    formEdTeam = new TformEdTeam(main);
    formHelp = new TformHelp(main);
    formEditSqSeason = new TformEditSqSeason();
    formTourHdg = new TformTourHdg(main);
    formEditVbSeason = new TformEditVbSeason();
}

template <class T>
static void Free(T*& p) {
    delete p;
    p = nullptr;
}

void DestroyApplicationForms() {
    // The help window may be held by the modal window it was last shown
    // from; it is freed on its own.
    if (formHelp) formHelp->setParent(nullptr);
    Free(formEditVbSeason);
    Free(formTourHdg);
    Free(formEditSqSeason);
    Free(formHelp);
    Free(formEdTeam);
    Free(formTourEntry);
    Free(formCareerRecords);
    Free(formConfDivs);
    Free(formImportRoster);
    Free(formSelectedMatches);
    Free(formDoublesDetails);
    Free(formSinglesDetails);
    Free(formRearrange);
    Free(formImportEdit);
    Free(formEditSeason);
    Free(formEdPlayer);
    dmodSeason = nullptr;
    Free(formGameEntry);
    Free(formMain);
}

int WinMain(int argc, char** argv) {
    MoxApplication app(argc, argv);
    try {
        InstallQtPlatform();
        platform::InstallWindowRules();
        InstallFrameLaunchers();
        // A season compile holds the user's input off while it runs.
        InstallInputHold();
        // The help files of the tournament windows are read from the start
        // directory; a first start puts them there. One that cannot be
        // written is logged (the help window names it when it is asked for).
        std::error_code ec;
        std::string helpError;
        if (!InstallHelpFiles(std::filesystem::current_path(ec).string(), &helpError)) gDiagnostics.Log(helpError, 0);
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

}  // namespace moxtn
