// A modal dialog of the frame that keeps its place on the screen: it takes
// the position stored under its key in the program INI section "Window" when
// it is first activated, and stores its position when it closes.
#pragma once

#include <QDialog>
#include <string>

#include "frame/MoxForm.h"

class QVBoxLayout;
class QHeaderView;
class THeaderControl;
class TRzTabbedListBox;

namespace moxtn {

class MoxPositionedDialog : public MoxForm<QDialog> {
public:
    MoxPositionedDialog(QWidget* owner, std::string positionKey);

    // The position is taken once per showing: a message box closing over
    // the dialog activates it again and must not move it back.
    void FormActivate();

protected:
    bool event(QEvent* e) override;
    void done(int r) override;  // FormClose

private:
    std::string positionKey_;
    bool positioned_ = false;
};

// A header control over a tab-stopped list, touching it, in one layout; the
// list follows the header's section widths.
QVBoxLayout* HeaderedList(THeaderControl* header, TRzTabbedListBox* list);

}  // namespace moxtn
