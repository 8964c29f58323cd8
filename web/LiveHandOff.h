// Sending the live update page: the hand-off file "wakeup" that tells the
// outside uploader program what to send where, starting that program, and
// the browser when it cannot be used.
//
// The uploader ("moxftp" in the per-user uploader folder ~/moxftp) is not
// part of this system; it reads the hand-off file and sends the live folder.
#pragma once

#include <string>

class MoxtnGame;
struct LivePageOptions;

// The four FTP settings of an entry window, as typed.
struct FtpFields {
    std::string host;
    std::string userid;
    std::string password;
    std::string directory;
};

// The same with leading and trailing blanks removed.
FtpFields TrimFtpFields(const FtpFields& fields);

// "" when no field holds a control character (CR, LF, tab...); else the
// message naming the first such field. A line break would add lines to the
// hand-off file.
std::string CheckFtpFields(const FtpFields& fields);

// "" when folder is a directory owned by the user that no other user can
// write to; else the message saying why it is refused.
std::string CheckHandOffFolder(const std::string& folder);
// "" when program can be used: a regular file that neither it nor its
// folder lets another user change; else the message.
std::string CheckUploaderProgram(const std::string& program);

// The six lines of the hand-off file (CR LF line ends).
std::string HandOffText(const std::string& localDir, const FtpFields& fields);
// Writes folder/"wakeup" with mode 0600: a new temporary file in the folder
// renamed over the name (a link planted at the name is replaced, never
// followed). False, with *error saying why, when it could not be written.
[[nodiscard]] bool WriteHandOffFile(const std::string& folder, const std::string& text, std::string* error = nullptr);

// The uploader folder, the program and the hand-off file.
std::string UploaderFolder();
std::string UploaderProgram();
std::string HandOffPath();

// What a press of a live button did (for the tests and the window).
enum class LiveOutcome {
    PageNotWritten,  // a message names the page and says why; nothing else happened
    UploaderStarted,
    UploaderNotStarted,  // "Error running" shown
    Refused,  // a field, the folder or the program refused with a message
    HandOffNotWritten,  // a message names the file and says why
    BrowserOpened,
    BrowserNotOpened,  // a message says why
};

// Writes the page, then hands the live folder to the uploader with the
// fields, or, when the uploader is missing or the host is blank, says so and
// opens the page in the browser.
LiveOutcome SendLiveUpdate(MoxtnGame& match, const LivePageOptions& options, const FtpFields& fields);
// Writes the page and opens it in the browser.
LiveOutcome ViewLiveUpdate(MoxtnGame& match, const LivePageOptions& options);
