// The dialog "Report images": the top/right and top/left title images of the
// reports, their heights and whether each is drawn.
#pragma once

#include <QDialog>

class QLineEdit;
class QCheckBox;
class QPushButton;

namespace vistrel {
class TformRave;

class TformImages : public QDialog {
    Q_OBJECT
public:
    explicit TformImages(QWidget* parent = nullptr);

    // Fills the dialog from rave, shows it modally and, with "Done", copies
    // the fields back and saves every setting of rave.
    void ShowImagesDialog(TformRave& rave);

    // Fill and copy back, the two halves of ShowImagesDialog. CopyTo also
    // tells rave the fields the user set since they were filled (typed
    // into, even with the text they showed; a box clicked; an image chosen),
    // which its save writes whatever they equal.
    void FillFrom(TformRave& rave);
    void CopyTo(TformRave& rave);

    void cbEnabled1Click();
    void cbEnabled2Click();
    void btnSelect1Click();
    void btnSelect2Click();

private:
    // The controls; each carries its member's name as its object name, by
    // which tests find it.
    QLineEdit* edImage1 = nullptr;
    QLineEdit* edHeight1 = nullptr;
    QCheckBox* cbEnabled1 = nullptr;
    QLineEdit* edImage2 = nullptr;
    QLineEdit* edHeight2 = nullptr;
    QCheckBox* cbEnabled2 = nullptr;
    QPushButton* btnDone = nullptr;
    QPushButton* btnCancel = nullptr;

    void SelectImage(QLineEdit* edit, QCheckBox* enabled);
    // Takes what the user set in the controls: each one set is marked in
    // rave when it is given, else forgotten.
    void TakeUserSet(TformRave* rave);
    TformRave* rave_ = nullptr;
};

// The images dialog, created once at start.
extern TformImages* formImages;

}  // namespace vistrel
