// The live-update group of the entry windows: the logo edits of the page,
// the FTP host, user, password and folder the page is sent to, the Final
// box, and the send and view buttons. Every edit shows its key of the
// directory INI's "Live" section and writes it when left; the password is
// kept only in protected form. The FTP keys are shared by both windows.
#pragma once

#include <QGroupBox>
#include <vector>

#include "season/MainSettings.h"
#include "web/LiveHandOff.h"
#include "web/LivePages.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace moxtn {

// A logo edit of the group: its caption, object name and setting.
struct LiveLogoEdit {
    const char* caption;
    const char* name;
    const TextPreference* setting;
};

// What differs between the windows' groups.
struct LiveGroupLook {
    const char* title;
    const char* objectName;  // none when null
    std::vector<LiveLogoEdit> logos;
    const char* finalCaption;
    bool finalAfterLogos;  // else below the FTP edits
    const char* note;  // shown beside the edits when not null
    const char* sendCaption;
    const char* viewCaption;
};

class LiveUpdateGroup : public QGroupBox {
    Q_OBJECT
public:
    LiveUpdateGroup(const LiveGroupLook& look, QWidget* parent);

    // Every edit takes its key's text from the directory INI.
    void ReadSettings();
    FtpFields Ftp() const;
    // The page's options: the Final box, the web settings and the logos the
    // edits show.
    LivePageOptions PageOptions() const;

signals:
    void sendClicked();
    void viewClicked();

private:
    struct Edit {
        QLineEdit* edit = nullptr;
        const TextPreference* setting = nullptr;
    };
    // Leaving the edit stores its text (Store).
    QLineEdit* AddEdit(const char* name, const TextPreference& setting, int limit);
    // Writes the edit's text to its key: whatever it equals when the user
    // typed into the edit (retyping what it showed too), else only when it
    // is not the value read or last written; a failure is reported by the
    // settings, a password that cannot be protected is refused with a
    // message.
    static void Store(const Edit& e);
    // The text of the edit of a setting ("" when the group has none).
    std::string TextOf(const TextPreference& setting) const;
    static std::string Text(const QLineEdit* edit);

    std::vector<Edit> edits_;
    QLineEdit* edFtpHost = nullptr;
    QLineEdit* edFtpUserid = nullptr;
    QLineEdit* edFtpPassword = nullptr;
    QLineEdit* edFtpDirectory = nullptr;
    QCheckBox* cbLiveFinal = nullptr;
    QLabel* lblNote = nullptr;
    QPushButton* btnLive = nullptr;
    QPushButton* btnLiveView = nullptr;
};

}  // namespace moxtn
