/*
 * Routes message boxes, file dialogs and process starts to whichever service is installed, or to a
 * fallback that asks nobody. Three global pointers hold the installed services, and the getters
 * choose between pointer and fallback at each call, so a newly installed service serves the next
 * call. On top of the getters sit helpers that ask a question or report a failure, and
 * ParseFileFilter, which turns a filter string into entries and uses no service.
 */
#include "platform/core/Dialogs.h"

#include "platform/core/AsciiCase.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <system_error>
#include <utility>

namespace {

// Used when no message boxes are installed: the text goes to stderr and the
// default answer is given, so a program without a GUI never waits.
class FallbackMessageBoxes : public MessageBoxes {
public:
    // The default button passed in is ignored. OfferToCreateFolder preselects Yes, but gets MsgNo
    // here, so without a user no folder is made.
    int Show(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon, int) override {
        std::fprintf(stderr, "%s: %s\n", WithoutPathMarks(caption).c_str(), WithoutPathMarks(text).c_str());
        return DefaultMsgAnswer(buttons);
    }
};

class FallbackFileDialogs : public FileDialogs {
public:
    std::optional<std::string> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> ChooseFolder(const std::string&, const std::string&, bool) override {
        return std::nullopt;
    }
};

// A false from OpenDocument comes without a call of the failure handler; OpenDocumentOrSay then
// gives the message itself.
class FallbackProcesses : public Processes {
public:
    bool StartDetached(const std::string&, const std::vector<std::string>&, const std::string&) override {
        return false;
    }
    bool OpenDocument(const std::string&, std::function<void(DocumentFailure)>) override { return false; }
};

FallbackMessageBoxes gFallbackBoxes;
FallbackFileDialogs gFallbackDialogs;
FallbackProcesses gFallbackProcesses;

// Null means that the fallback is in use. The pointers do not own their objects: an installed
// service must outlive its time here.
MessageBoxes* gBoxes = nullptr;
FileDialogs* gDialogs = nullptr;
Processes* gProcesses = nullptr;

// Strips blanks and tabs at both ends; a text of nothing else becomes empty.
std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

}  // namespace

int DefaultMsgAnswer(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok: return MsgOk;
        case MsgButtons::OkCancel: return MsgCancel;
        case MsgButtons::YesNo: return MsgNo;
        case MsgButtons::YesNoCancel: return MsgCancel;
        case MsgButtons::AbortRetryIgnore: return MsgAbort;
    }
    // Reached only with a value outside the enumeration.
    return MsgCancel;
}

MsgResult DefaultButtonOf(MsgButtons buttons, int defaultButton) {
    // The button of the set that defaultButton names, else the set's first.
    const auto pick = [defaultButton](std::initializer_list<MsgResult> set) {
        for (MsgResult button : set)
            if (button == defaultButton) return button;
        // Taken when the set lacks the wanted button: YesNo with MsgCancel gives MsgYes. So does
        // 0, since the answers start at 1.
        return *set.begin();
    };
    switch (buttons) {
        case MsgButtons::Ok: return MsgOk;
        case MsgButtons::OkCancel: return pick({MsgOk, MsgCancel});
        case MsgButtons::YesNo: return pick({MsgYes, MsgNo});
        case MsgButtons::YesNoCancel: return pick({MsgYes, MsgNo, MsgCancel});
        case MsgButtons::AbortRetryIgnore: return pick({MsgAbort, MsgRetry, MsgIgnore});
    }
    return MsgOk;
}

MessageBoxes& GetMessageBoxes() { return gBoxes ? *gBoxes : gFallbackBoxes; }

// The result can be passed back later as it is to restore the earlier state, because nullptr
// stands for the fallback both ways.
MessageBoxes* SetMessageBoxes(MessageBoxes* boxes) { return std::exchange(gBoxes, boxes); }

int ShowMessageBox(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon,
                   int defaultButton) {
    return GetMessageBoxes().Show(text, caption, buttons, icon, defaultButton);
}

int AskBeforeDestroying(const std::string& text, const std::string& caption, MsgButtons buttons) {
    // The answer of a box closed without a choice is the one that keeps.
    return GetMessageBoxes().Show(text, caption, buttons, MsgIcon::None, DefaultMsgAnswer(buttons));
}

void ShowMessage(const std::string& text) {
    GetMessageBoxes().Show(text, std::string(), MsgButtons::Ok, MsgIcon::None);
}

std::vector<FileFilterEntry> ParseFileFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The "<=" lets a filter that is empty or ends in "|" yield one last empty part.
    while (start <= filter.size()) {
        const std::size_t bar = filter.find('|', start);
        const std::size_t end = bar == std::string::npos ? filter.size() : bar;
        parts.push_back(filter.substr(start, end - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::vector<FileFilterEntry> entries;
    // Parts go in pairs, label then patterns. "Match files (*.xtg)|*.xtg|All" has three parts and
    // gives two entries, the second being "All" with "*".
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        FileFilterEntry entry;
        entry.label = Trim(parts[i]);
        const std::string pats = i + 1 < parts.size() ? parts[i + 1] : std::string();
        std::string cur;
        // The added ";" ends the last pattern inside the loop, so no separate step is needed after
        // it. Separators in a row, as in "*.a; *.b", leave cur empty and add nothing.
        for (char c : pats + ";") {
            if (c == ';' || c == ',' || c == ' ' || c == '\t') {
                if (!cur.empty()) entry.patterns.push_back(cur);
                cur.clear();
            } else {
                cur += c;
            }
        }
        // Must come before "*" is filled in, or an empty pair would become an entry. Patterns
        // without a label are kept.
        if (entry.label.empty() && entry.patterns.empty()) continue;
        if (entry.patterns.empty()) entry.patterns.push_back("*");
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool OfferToCreateFolder(const std::string& path, const std::string& caption) {
    if (ShowMessageBox("The folder " + PathInText(path) + " does not exist.\nCreate it?", caption, MsgButtons::YesNo,
                       MsgIcon::Question, MsgYes) != MsgYes)
        return false;
    // With an error code, a failure to create the folder is reported below instead of thrown.
    std::error_code ec;
    // The return value is no test of success, as it is also false when the folder already exists;
    // the check that follows decides.
    std::filesystem::create_directories(path, ec);
    if (!ec && std::filesystem::is_directory(path)) return true;
    // A file standing where the folder or one above it would go.
    const bool fileInTheWay = !ec || ec.value() == ENOTDIR || ec.value() == EEXIST;
    const std::string reason = fileInTheWay ? "a file has that name" : platform::SaveErrorText(ec.value());
    ShowMessageBox("Cannot create the folder " + PathInText(path) + ": " + reason + ".", caption, MsgButtons::Ok,
                   MsgIcon::Error);
    return false;
}

FileDialogs& GetFileDialogs() { return gDialogs ? *gDialogs : gFallbackDialogs; }

FileDialogs* SetFileDialogs(FileDialogs* dialogs) { return std::exchange(gDialogs, dialogs); }

Processes& GetProcesses() { return gProcesses ? *gProcesses : gFallbackProcesses; }

Processes* SetProcesses(Processes* processes) { return std::exchange(gProcesses, processes); }

bool OpenDocumentOrSay(const std::string& path) {
    // Holds its own copy of path, because the handler may run after this function has returned.
    const auto say = [path](DocumentFailure why) {
        ShowMessage(why == DocumentFailure::NoProgram ? NoProgramMessage(path) : ErrorRunningMessage(path));
    };
    // True means only that the file was handed over; a later failure arrives through say. A
    // service that returns false must not also call the handler, or the user sees two messages.
    if (GetProcesses().OpenDocument(path, say)) return true;
    say(platform::CurrentStamp(path) ? DocumentFailure::NoProgram : DocumentFailure::Failed);
    return false;
}

std::string ErrorRunningMessage(const std::string& path) { return "Error running " + PathInText(path); }

std::string NoProgramMessage(const std::string& path) {
    const std::string name = platform::NameOf(path);
    const std::size_t dot = name.rfind('.');
    // Without a dot the extension is empty and the general text is used; "Page.HTML" gives "html"
    // and the web browser text.
    const std::string ext = dot == std::string::npos ? std::string() : platform::AsciiLower(name.substr(dot + 1));
    if (ext == "htm" || ext == "html")
        return "No program to open web pages was found, so " + PathInText(path) +
               " cannot be shown. Install a web browser to view it.";
    return "No program to open this kind of file was found, so " + PathInText(path) + " cannot be shown.";
}
