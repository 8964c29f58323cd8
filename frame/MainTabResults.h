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

private:
    // The main window binds these controls to its commands and reads them.
    friend class TformMain;

    QPushButton* btnNewGame = nullptr;
    QPushButton* btnNewTour = nullptr;
    QPushButton* btnLoadGame = nullptr;
    MoxRadioGroup* rgDateFormat = nullptr;
    QCheckBox* cbDoublesOneDefault = nullptr;
};

}  // namespace moxtn
