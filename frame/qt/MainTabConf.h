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

    QLineEdit* edConfName;
    QLineEdit* edConfAbb;
    QLineEdit* edConfVenue;
    QLineEdit* edConfDivision;
    QLineEdit* edConfSeason;
    QLineEdit* edConfSinglesEntries;
    QLineEdit* edConfSinglesMin;
    QLineEdit* edConfDoublesEntries;
    QLineEdit* edConfDoublesMin;
    QPushButton* btnIndLeaders;
    QPushButton* btnIndLeadersConf;
    QPushButton* btnConfDivs;
    QPushButton* btnConfHtml;
    QPushButton* btnHtmlViewConf;
};

}  // namespace moxtn
