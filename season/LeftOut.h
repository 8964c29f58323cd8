// What a long run (a season compile, a report, the season box scores, a web
// site, a season capture, a career report) left out or could not read. The
// run collects it while it goes and names it at its end, in the status line
// and the diagnostics log: "Complete" alone means nothing was left out, and
// a later progress text cannot hide what was.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

enum class LeftOutKind {
    kFile,  // a data file that could not be read: "xxgames.xtd could not be read"
    kMatch,  // a match: "1 match left out: M0002 (could not be read to its end)"
    kTeam,  // a team id listed twice: "1 team id listed more than once: ALD (...)"
    kPage,  // a page under another name: "1 page renamed: match M_1 as m_1-2.htm (...)"
    kNote,  // what a run could not do at all, said as it stands: "no team is selected: ..."
};

struct LeftOutItem {
    LeftOutKind kind;
    std::string name;
    std::string why;
};

class LeftOutList {
public:
    // Adds an item; one with the same kind, name and why is there once only.
    void Add(LeftOutKind kind, const std::string& name, const std::string& why = {});
    bool Empty() const { return items_.empty(); }
    const std::vector<LeftOutItem>& Items() const { return items_; }
    void Clear() {
        items_.clear();
        added_.clear();
    }

    // What was left out, files and notes first, then matches, team ids and pages, each
    // in the order met: "xxgames.xtd could not be read; 2 matches left out:
    // M0002 (could not be read to its end), M0003 (its file is missing)".
    // Empty when nothing was.
    std::string Summary() const;
    // The end text of a run that says done when nothing was left out: done
    // itself, else "Complete, " and the summary ("Complete" standing for an
    // empty done), or done, "; " and the summary when done says something
    // else went wrong.
    std::string EndText(const std::string& done = "Complete") const;

private:
    std::vector<LeftOutItem> items_;
    // Each item's kind, name and why in one text, so that adding one costs
    // the same however many there are (a list that names thousands of
    // matches twice notes each of them).
    std::unordered_set<std::string> added_;
};

// One long run. Runs nest: everything noted while any is open goes to the
// outermost, which names it at its end. Runs happen on the user-interface
// thread, one at a time.
class LeftOutRun {
public:
    // title names the run in the diagnostics log ("Season results").
    explicit LeftOutRun(std::string title);
    ~LeftOutRun();
    LeftOutRun(const LeftOutRun&) = delete;
    LeftOutRun& operator=(const LeftOutRun&) = delete;

    // Notes an item in the open run. With no run open it is named at once,
    // in the status line and the log: the step that met it is the whole run.
    static void Note(LeftOutKind kind, const std::string& name, const std::string& why = {});
    static bool Active();

    bool Outermost() const { return outermost_; }
    // What the runs open have noted so far.
    const LeftOutList& Items() const;
    // The end text of the run (LeftOutList::EndText of done). The outermost
    // run writes what was left out into the log, once, and with show puts
    // the text into the status line unless it is empty (a run that says
    // nothing at its end when nothing was left out); an inner run only gives
    // the text.
    std::string Finish(const std::string& done, bool show = true);

private:
    std::string title_;
    bool outermost_ = false;
    bool logged_ = false;
};
