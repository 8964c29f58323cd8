// The main window's "&Results entry" tab: new and stored matches and
// tournaments, and the defaults for a new match.
#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;
class MainSettings;
struct MainOptions;

namespace moxtn {

class MoxRadioGroup;

class MainTabResults : public QWidget {
public:
    explicit MainTabResults(QWidget* parent = nullptr);

    // The directory INI's defaults for a new match into the controls.
    void Load(const MainSettings& settings);
    void Fill(MainOptions& options) const;

    QPushButton* btnNewGame;
    QPushButton* btnNewTour;
    QPushButton* btnLoadGame;
    MoxRadioGroup* rgDateFormat;
    QCheckBox* cbDoublesOneDefault;
};

}  // namespace moxtn
