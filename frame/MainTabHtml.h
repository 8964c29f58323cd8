// The main window's "HTML" tab: the web tailoring of the program INI, the
// include files and page options of the season directory, and the web
// commands.
#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class MainSettings;
struct MainOptions;

namespace moxtn {

class MainTabHtml : public QWidget {
public:
    explicit MainTabHtml(QWidget* parent = nullptr);

    // The include file names of the directory profile.
    void LoadIncludeNames(const MainSettings& settings);
    // The tailoring edits from the program INI.
    void LoadTailoring(const MainSettings& settings);
    // The page switches of the directory INI (their handlers store what
    // changes).
    void RefreshOptions(const MainSettings& settings);
    void Fill(MainOptions& options) const;

private:
    // The main window binds these controls to its commands and reads them.
    friend class TformMain;
    // The tables of the tab's controls with their settings.
    struct Bindings;

    QLineEdit* edHtmlBody = nullptr;
    QLineEdit* edHtmlFontFace = nullptr;
    QLineEdit* edHtmlFontSmall = nullptr;
    QLineEdit* edHtmlFontMedium = nullptr;
    QLineEdit* edHtmlFontLarge = nullptr;
    QLineEdit* edHtmlFontHdg = nullptr;
    QLineEdit* edHtmlStatBgColor = nullptr;
    QLineEdit* edHtmlStatTextColor = nullptr;
    QLineEdit* edHtmlStatTable = nullptr;
    QLineEdit* edHtmlTop = nullptr;
    QLineEdit* edHtmlBot = nullptr;
    QGroupBox* gpHtmlSettings = nullptr;
    QCheckBox* cbHtmlConfOnly = nullptr;
    QCheckBox* cbHtmlTeamRoster = nullptr;
    QCheckBox* cbHtmlIndPages = nullptr;
    QCheckBox* cbHtmlIndCareer = nullptr;
    QPushButton* btnTeamHtml = nullptr;
    QPushButton* btnHtmlView = nullptr;
    QPushButton* btnHtmlCopy = nullptr;
    QPushButton* btnHtmlSettings = nullptr;
    QPushButton* btnHtmlTop = nullptr;
    QPushButton* btnHtmlBot = nullptr;
};

}  // namespace moxtn
