// Scripted and recording versions of the interaction services, for tests.
// They answer from queues filled by the test and record every call; when a
// queue is empty they give the default answer (or throw when strict), never
// wait for a user.
#pragma once

#include "platform/core/Dialogs.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ScriptedMessageBoxes : public MessageBoxes {
public:
    struct Call {
        std::string text;  // the paths named in it in their own bytes, without their marks
        std::string caption;  // as text is
        MsgButtons buttons;
        MsgIcon icon;
        int answer;
        int defaultButton;  // the button Enter presses (DefaultButtonOf)
        std::string given;  // the text as the program gave it, its paths marked (PathInText)
    };

    // Queues the answer of the next box.
    void Answer(int answer) { answers_.push_back(answer); }
    // Queues Enter as the answer of the next box: its default button.
    void PressEnter() { answers_.push_back(kEnter); }
    // With strict set, a box without a queued answer throws std::logic_error.
    void SetStrict(bool strict) { strict_ = strict; }

    int Show(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon,
             int defaultButton = 0) override;

    const std::vector<Call>& Calls() const { return calls_; }
    // Texts of the boxes shown, in order.
    std::vector<std::string> Texts() const;
    // Boxes shown without a queued answer.
    int Unanswered() const { return unanswered_; }
    // Answers still queued.
    int Pending() const { return static_cast<int>(answers_.size()); }
    void Clear();

private:
    static constexpr int kEnter = -1;

    std::deque<int> answers_;
    std::vector<Call> calls_;
    int unanswered_ = 0;
    bool strict_ = false;
};

class ScriptedFileDialogs : public FileDialogs {
public:
    enum class Kind { Open, Save, Folder };
    struct Call {
        Kind kind;
        FileDialogRequest request;  // for a folder: title and initialDir only
    };

    // Queues the result of the next dialog (nothing = cancelled).
    void Answer(std::optional<std::string> result) { answers_.push_back({std::move(result), false}); }
    // Queues a path typed into the next folder chooser and confirmed: a
    // folder that does not exist is offered for creation (OfferToCreateFolder)
    // when the chooser allows it. When it is not made (No, or it cannot be),
    // the chooser stays open and takes the next queued answer.
    void TypeFolder(std::string path) { answers_.push_back({std::move(path), true}); }

    std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
    std::optional<std::string> ChooseFolder(const std::string& title, const std::string& initialDir,
                                            bool allowCreate) override;

    const std::vector<Call>& Calls() const { return calls_; }
    int Unanswered() const { return unanswered_; }
    void Clear();

private:
    struct Queued {
        std::optional<std::string> result;
        bool typed;  // a folder path typed by the user
    };
    std::optional<Queued> Take();
    std::optional<std::string> Next(Kind kind, const FileDialogRequest& request);

    std::deque<Queued> answers_;
    std::vector<Call> calls_;
    int unanswered_ = 0;
};

class RecordingProcesses : public Processes {
public:
    struct Start {
        std::string program;
        std::vector<std::string> args;
        std::string workingDir;
    };

    // The result every call returns (true by default).
    void SetResult(bool result) { result_ = result; }

    bool StartDetached(const std::string& program, const std::vector<std::string>& args,
                       const std::string& workingDir) override;
    using Processes::OpenDocument;
    bool OpenDocument(const std::string& path, std::function<void(DocumentFailure)> failed) override;
    // The desktop's opener fails for the documents handed over so far (by
    // default: it finds no program for them): their failure handlers run,
    // each once.
    void FailOpenedDocuments(DocumentFailure why = DocumentFailure::NoProgram);

    const std::vector<Start>& Starts() const { return starts_; }
    const std::vector<std::string>& Documents() const { return documents_; }
    void Clear();

private:
    std::vector<Start> starts_;
    std::vector<std::string> documents_;
    std::vector<std::function<void(DocumentFailure)>> failures_;
    bool result_ = true;
};

// Installs a service for the lifetime of a scope and restores the previous
// one; `Install` is the service's setter, which returns the one it replaced.
template <typename Service, Service* (*Install)(Service*)>
class ScopedService {
public:
    explicit ScopedService(Service* service) : previous_(Install(service)) {}
    ~ScopedService() { Install(previous_); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    Service* previous_;
};

using ScopedMessageBoxes = ScopedService<MessageBoxes, &SetMessageBoxes>;
using ScopedFileDialogs = ScopedService<FileDialogs, &SetFileDialogs>;
using ScopedProcesses = ScopedService<Processes, &SetProcesses>;
