// The main window's "&Conference" tab: the conference settings of the
// directory INI, the conference statistics reports and the standings
// divisions.
#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class MainSettings;
struct MainOptions;

namespace moxtn {

class MainTabConf : public QWidget {
public:
    explicit MainTabConf(QWidget* parent = nullptr);

    void Load(const MainSettings& settings);
    void Fill(MainOptions& options) const;

private:
    // The main window binds these controls to its commands and reads them.
    friend class TformMain;
    // The tables of the tab's controls with their settings.
    struct Bindings;

    QLineEdit* edConfName = nullptr;
    QLineEdit* edConfAbb = nullptr;
    QLineEdit* edConfVenue = nullptr;
    QLineEdit* edConfDivision = nullptr;
    QLineEdit* edConfSeason = nullptr;
    QLineEdit* edConfSinglesEntries = nullptr;
    QLineEdit* edConfSinglesMin = nullptr;
    QLineEdit* edConfDoublesEntries = nullptr;
    QLineEdit* edConfDoublesMin = nullptr;
    QPushButton* btnIndLeaders = nullptr;
    QPushButton* btnIndLeadersConf = nullptr;
    QPushButton* btnConfDivs = nullptr;
    QPushButton* btnConfHtml = nullptr;
    QPushButton* btnHtmlViewConf = nullptr;
};

}  // namespace moxtn
