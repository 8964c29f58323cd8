/*
 * Stands in for the user and the desktop: boxes and choosers take their answers from the front of
 * a queue, process calls return one preset result, and what was asked is recorded. A call is
 * recorded before a missing answer can end it, so the record also shows calls that nobody had
 * prepared. File choosers share one queue whatever their kind, so answers must be queued in the
 * order the program opens them.
 */
#include "platform/core/ScriptedDialogs.h"

#include "platform/core/CodePage.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

int ScriptedMessageBoxes::Show(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon,
                               int defaultButton) {
    const int enter = DefaultButtonOf(buttons, defaultButton);
    const std::string plain = WithoutPathMarks(text);
    int answer;
    if (answers_.empty()) {
        ++unanswered_;
        if (strict_) {
            // Recorded with answer 0 before the throw, so Calls() still shows the box that stopped
            // the program.
            calls_.push_back({plain, WithoutPathMarks(caption), buttons, icon, 0, enter, text});
            throw std::logic_error("unexpected message box: " + plain);
        }
        answer = DefaultMsgAnswer(buttons);
    } else {
        answer = answers_.front();
        answers_.pop_front();
        // The marker -1 is replaced here, so both the record and the caller get the real button.
        if (answer == kEnter) answer = enter;
    }
    calls_.push_back({plain, WithoutPathMarks(caption), buttons, icon, answer, enter, text});
    return answer;
}

std::vector<std::string> ScriptedMessageBoxes::Texts() const {
    std::vector<std::string> texts;
    for (const Call& c : calls_) texts.push_back(c.text);
    return texts;
}

// The strict setting stays as it was.
void ScriptedMessageBoxes::Clear() {
    answers_.clear();
    calls_.clear();
    unanswered_ = 0;
}

std::optional<ScriptedFileDialogs::Queued> ScriptedFileDialogs::Take() {
    if (answers_.empty()) {
        ++unanswered_;
        return std::nullopt;
    }
    Queued next = std::move(answers_.front());
    answers_.pop_front();
    return next;
}

// An empty queue and a queued cancel both return nothing; only the unanswered count tells them
// apart. The typed flag is ignored here.
std::optional<std::string> ScriptedFileDialogs::Next(Kind kind, const FileDialogRequest& request) {
    calls_.push_back({kind, request});
    const std::optional<Queued> next = Take();
    return next ? next->result : std::nullopt;
}

std::optional<std::string> ScriptedFileDialogs::OpenFile(const FileDialogRequest& request) {
    return Next(Kind::Open, request);
}

std::optional<std::string> ScriptedFileDialogs::SaveFile(const FileDialogRequest& request) {
    return Next(Kind::Save, request);
}

std::optional<std::string> ScriptedFileDialogs::ChooseFolder(const std::string& title, const std::string& initialDir,
                                                             bool allowCreate) {
    FileDialogRequest request;
    request.title = title;
    request.initialDir = initialDir;
    // Recorded once, however many answers the loop below uses up.
    calls_.push_back({Kind::Folder, request});
    // The chooser stays open until a folder is chosen or it is cancelled.
    for (;;) {
        const std::optional<Queued> next = Take();
        // Each pass removes an answer, so the loop ends at the latest when the queue is empty. One
        // typed path that is missing, with allowCreate false, leads to a second Take(), which
        // counts 1 unanswered and cancels.
        if (!next || !next->result) return std::nullopt;
        if (!next->typed) return next->result;
        const std::string& path = *next->result;
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) return path;
        // A path that exists but is no folder is not offered for creation; the next answer is
        // taken.
        if (allowCreate && !std::filesystem::exists(path, ec) && OfferToCreateFolder(path, title)) return path;
    }
}

void ScriptedFileDialogs::Clear() {
    answers_.clear();
    calls_.clear();
    unanswered_ = 0;
}

bool RecordingProcesses::StartDetached(const std::string& program, const std::vector<std::string>& args,
                                       const std::string& workingDir) {
    starts_.push_back({program, args, workingDir});
    return result_;
}

bool RecordingProcesses::OpenDocument(const std::string& path, std::function<void(DocumentFailure)> failed) {
    documents_.push_back(path);
    // After a false result the handler is dropped, so FailOpenedDocuments() never runs it.
    if (result_ && failed) failures_.push_back(std::move(failed));
    return result_;
}

void RecordingProcesses::FailOpenedDocuments(DocumentFailure why) {
    std::vector<std::function<void(DocumentFailure)>> failures;
    // Emptied before the handlers run: one that opens another document adds to the new list, not
    // to the one being walked.
    failures.swap(failures_);
    for (const auto& failed : failures) failed(why);
}

// The preset result is kept.
void RecordingProcesses::Clear() {
    starts_.clear();
    documents_.clear();
    failures_.clear();
}
