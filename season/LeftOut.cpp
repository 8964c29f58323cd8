#include "season/LeftOut.h"

#include <utility>

#include "platform/core/CodePage.h"
#include "platform/core/FileAsRead.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"

namespace {

// How a counted kind reads: "1 match left out", "2 matches left out".
struct KindWords {
    LeftOutKind kind;
    const char* one;
    const char* many;
    const char* verb;
};

const KindWords kCounted[] = {
    {LeftOutKind::kMatch, "match", "matches", "left out"},
    {LeftOutKind::kTeam, "team id", "team ids", "listed more than once"},
    {LeftOutKind::kPage, "page", "pages", "renamed"},
};

std::string ItemText(const LeftOutItem& item) {
    const std::string name = item.name.empty() ? std::string("\"\"") : item.name;
    return item.why.empty() ? name : name + " (" + item.why + ")";
}

// The outermost run open, and its list.
LeftOutRun* gOutermost = nullptr;
LeftOutList gNoted;

void Name(const std::string& title, const std::string& summary) {
    gDiagnostics.Log(title.empty() ? summary : title + ": " + summary, 1);
}

}  // namespace

void LeftOutList::Add(LeftOutKind kind, const std::string& name, const std::string& why) {
    std::string key = std::to_string(static_cast<int>(kind)) + ' ' + std::to_string(name.size()) + ' ';
    key.append(name).append(why);
    if (!added_.insert(std::move(key)).second) return;
    items_.push_back({kind, name, why});
}

std::string LeftOutList::Summary() const {
    std::string text;
    auto part = [&text](const std::string& s) { text += (text.empty() ? "" : "; ") + s; };
    for (const LeftOutItem& item : items_) {
        if (item.kind == LeftOutKind::kNote) part(item.name);
        if (item.kind != LeftOutKind::kFile) continue;
        part(PathInText(item.name) + " " + (item.why.empty() ? platform::NotReadText() : item.why));
    }
    for (const KindWords& words : kCounted) {
        std::size_t count = 0;
        std::string names;
        for (const LeftOutItem& item : items_) {
            if (item.kind != words.kind) continue;
            names += (count++ == 0 ? "" : ", ") + ItemText(item);
        }
        if (count == 0) continue;
        part(std::to_string(count) + " " + (count == 1 ? words.one : words.many) + " " + words.verb + ": " + names);
    }
    return text;
}

std::string LeftOutList::EndText(const std::string& done) const {
    if (Empty()) return done;
    if (done.empty() || done == "Complete") return "Complete, " + Summary();
    return done + "; " + Summary();
}

LeftOutRun::LeftOutRun(std::string title) : title_(std::move(title)) {
    if (gOutermost) return;
    gOutermost = this;
    outermost_ = true;
    gNoted.Clear();
}

LeftOutRun::~LeftOutRun() {
    if (!outermost_) return;
    // A run that ended early still leaves its findings in the log.
    if (!logged_ && !gNoted.Empty()) Name(title_, gNoted.Summary());
    gNoted.Clear();
    gOutermost = nullptr;
}

void LeftOutRun::Note(LeftOutKind kind, const std::string& name, const std::string& why) {
    if (gOutermost) {
        gNoted.Add(kind, name, why);
        return;
    }
    LeftOutList one;
    one.Add(kind, name, why);
    const std::string text = one.Summary();
    Name("", text);
    GetMainOptions().ShowStatus(text);
}

bool LeftOutRun::Active() { return gOutermost != nullptr; }

const LeftOutList& LeftOutRun::Items() const { return gNoted; }

std::string LeftOutRun::Finish(const std::string& done, bool show) {
    const std::string text = gNoted.EndText(done);
    if (!outermost_) return text;
    if (!logged_ && !gNoted.Empty()) Name(title_, gNoted.Summary());
    logged_ = true;
    if (show && !text.empty()) GetMainOptions().ShowStatus(text);
    return text;
}
