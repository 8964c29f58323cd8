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

    QLineEdit* edHtmlBody;
    QLineEdit* edHtmlFontFace;
    QLineEdit* edHtmlFontSmall;
    QLineEdit* edHtmlFontMedium;
    QLineEdit* edHtmlFontLarge;
    QLineEdit* edHtmlFontHdg;
    QLineEdit* edHtmlStatBgColor;
    QLineEdit* edHtmlStatTextColor;
    QLineEdit* edHtmlStatTable;
    QLineEdit* edHtmlTop;
    QLineEdit* edHtmlBot;
    QGroupBox* gpHtmlSettings;
    QCheckBox* cbHtmlConfOnly;
    QCheckBox* cbHtmlTeamRoster;
    QCheckBox* cbHtmlIndPages;
    QCheckBox* cbHtmlIndCareer;
    QPushButton* btnTeamHtml;
    QPushButton* btnHtmlView;
    QPushButton* btnHtmlCopy;
    QPushButton* btnHtmlSettings;
    QPushButton* btnHtmlTop;
    QPushButton* btnHtmlBot;
};

}  // namespace moxtn
