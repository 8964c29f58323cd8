// The check that a data file is still the one read and its rename (or
// removal) as one step for every program on the folder: another program's
// step never comes between them.
#include "platform/core/PutInPlaceLock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "FolderTest.h"
#include "platform/core/FileAsRead.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HeldFolder.h"

namespace {

using namespace std::chrono_literals;

class PutInPlaceLockTest : public FolderTest {
protected:
    // What both programs read: the list as it was before either saved.
    platform::FileAsRead ReadList() {
        Put("AB.xtd", "games as read");
        return platform::FileSeenAt(Path("AB.xtd"));
    }

    struct Step {
        bool done = false;
        bool changed = false;
        std::string error;
    };
    // A save of bytes over the file as read, or its removal.
    Step Take(bool removal, platform::FileAsRead read, const std::string& bytes) {
        Step step;
        step.done = removal ? platform::RemoveFileAsRead(read, &step.error, &step.changed)
                            : platform::SaveFileAsRead(Path("AB.xtd"), bytes, read, &step.error, &step.changed);
        return step;
    }

    // Another program that saves the new file name in this folder once the
    // test says "g", held between its check and its rename as long as hold
    // says (hold is run there; it may wait for the test); exit code as
    // PausedProgram's.
    testsupport::ChildProcess ProgramSavingOnCue(const std::string& name,
                                                 const std::function<void(testsupport::ChildProcess&)>& hold) {
        return testsupport::ChildProcess([this, name, hold](testsupport::ChildProcess& self) {
            self.AwaitTest();
            platform::PauseBeforePutInPlace([&self, &hold](const std::string&) { hold(self); });
            platform::FileAsRead none = platform::NothingReadAt(Path(name));
            return platform::SaveFileAsRead(Path(name), "saved by " + name, none) ? 0 : 1;
        });
    }

    // Waits until n steps wait their turn in the folder; false when they do
    // not within a long while.
    bool StepsWaiting(int n) const {
        for (int tries = 0; tries < 20000; ++tries) {
            if (platform::WaitingSteps(dir_) == n) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    // A save of this program in a thread of its own, begun at once.
    struct SaveInThread {
        std::atomic<bool> done{false};
        bool saved = false;
        std::string error;
        std::thread thread;
        explicit SaveInThread(const std::string& path) {
            thread = std::thread([this, path] {
                platform::FileAsRead none = platform::NothingReadAt(path);
                saved = platform::SaveFileAsRead(path, "mine", none, &error);
                done = true;
            });
        }
        ~SaveInThread() {
            if (thread.joinable()) thread.join();
        }
        void Join() { thread.join(); }
    };

    // Another program that takes its step over read and is held between its
    // check and its rename (or removal) until the test lets it go on; it
    // says "p" once held. Exit code 0 when told done, 1 when refused.
    testsupport::ChildProcess PausedProgram(bool removal, const platform::FileAsRead& read) {
        return testsupport::ChildProcess([this, removal, read](testsupport::ChildProcess& self) {
            platform::PauseBeforePutInPlace([&self](const std::string&) {
                self.TellTest("p");
                self.AwaitTest();
            });
            return Take(removal, read, "their games").done ? 0 : 1;
        });
    }
};

// Two programs read the list; one is held between its check and its rename
// (or removal) while the other saves or removes it. The other waits for the
// held step to end and then checks: it never checks before, which would tell
// both "saved" while the second rename throws the first save away. Waiting
// longer than it may, it is refused and writes nothing.
TEST_F(PutInPlaceLockTest, AStepHeldBetweenItsCheckAndItsRenameIsNeverUndoneByAnotherProgram) {
    struct Case {
        const char* what;
        bool heldRemoves;  // the held program removes the list (else saves it)
        bool removes;  // the other program removes it (else saves it)
        bool waitsLongEnough;  // else the held step outlasts its wait
        bool done;  // what the other program is told
        bool changed;
        std::string error;
        std::string after;  // the list in the end
    };
    const std::string changedText = platform::ChangedSinceReadText("AB.xtd");
    const std::string notRemovedText = platform::ChangedSinceReadNotRemovedText("AB.xtd");
    const std::string busy = platform::FolderBusyText();
    const std::vector<Case> cases = {
        {"a save waits for a held save, then finds the list changed", false, false, true, false, true, changedText,
         "their games"},
        {"a removal waits for a held save, then finds the list changed", false, true, true, false, true, notRemovedText,
         "their games"},
        {"a save waits for a held removal: nothing is written over, the list is back", true, false, true, true, false,
         "", "my games"},
        {"a removal waits for a held removal: the list is gone", true, true, true, true, false, "", "<missing>"},
        {"a save that cannot wait longer writes nothing", false, false, false, false, false, busy, "their games"},
        {"a removal that cannot wait longer removes nothing", false, true, false, false, false, busy, "their games"},
        {"a save that cannot wait for a removal writes nothing", true, false, false, false, false, busy, "<missing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::FileAsRead read = ReadList();
        testsupport::ChildProcess held = PausedProgram(c.heldRemoves, read);
        ASSERT_EQ(held.Heard(20000), "p");
        Step mine;
        if (c.waitsLongEnough) {
            // The held step goes on a moment after this one has begun to
            // wait; had this one begun after, it would check after it too.
            std::thread letGo([&held] {
                std::this_thread::sleep_for(300ms);
                held.TellChild('g');
            });
            mine = Take(c.removes, read, "my games");
            letGo.join();
        } else {
            platform::SimulatePutInPlaceWait(100ms);
            mine = Take(c.removes, read, "my games");
            platform::SimulatePutInPlaceWait(0ms);
            held.TellChild('g');
        }
        EXPECT_EQ(held.Wait(), 0) << "the held step is told done";
        EXPECT_EQ(mine.done, c.done) << mine.error;
        EXPECT_EQ(mine.changed, c.changed);
        EXPECT_EQ(mine.error, c.error);
        EXPECT_EQ(Get("AB.xtd"), c.after);
        EXPECT_EQ(testsupport::Listing(dir_), c.after == "<missing>" ? "" : "AB.xtd;")
            << "no temporary file, and no file of the lock";
    }
}

// The system lets go of the lock of a program killed while it held it: the
// next save goes through at once, and the temporary file the killed save
// had named is one the cleanup of the folder removes.
TEST_F(PutInPlaceLockTest, TheLockOfAKilledProgramIsLetGoOf) {
    const platform::FileAsRead read = ReadList();
    testsupport::ChildProcess held = PausedProgram(false, read);
    ASSERT_EQ(held.Heard(20000), "p");
    held.Kill();
    EXPECT_EQ(held.Wait(), -1);
    // A lock still held would refuse the save after this wait.
    platform::SimulatePutInPlaceWait(2000ms);
    const Step mine = Take(false, read, "my games");
    EXPECT_TRUE(mine.done) << mine.error;
    EXPECT_EQ(Get("AB.xtd"), "my games");
    platform::RemoveLeftoverTemporaryFiles(dir_, {"AB.xtd"}, true);
    EXPECT_EQ(testsupport::Listing(dir_), "AB.xtd;");
}

// The lock is taken on the folder: while another program holds it, a save
// or removal of any file there waits and then is refused, leaving the file
// and nothing beside it. Where the file system takes no such lock, the step
// goes on without it.
TEST_F(PutInPlaceLockTest, AFolderHeldByAnotherProgramRefusesTheStepUnlessItTakesNoLocks) {
    struct Case {
        const char* what;
        bool heldElsewhere;
        int lockFailure;  // the system error of a file system without such locks; 0: none
        bool done;
    };
    const std::vector<Case> cases = {
        {"nothing holds the folder", false, 0, true},
        {"another program holds it", true, 0, false},
        {"its file system takes no such lock", true, ENOLCK, true},
        {"its file system does not know such a lock", true, EOPNOTSUPP, true},
        {"a network folder's lock needs a file open for writing", true, EBADF, true},
    };
    for (const Case& c : cases) {
        for (const bool removal : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (removal ? ", removal" : ", save"));
            const platform::FileAsRead read = ReadList();
            std::optional<testsupport::FolderHeldByAnotherProgram> other;
            if (c.heldElsewhere) other.emplace(dir_);
            if (c.lockFailure != 0) platform::SimulateFolderLockFailures(1, c.lockFailure);
            const Step mine = Take(removal, read, "my games");
            other.reset();
            EXPECT_EQ(mine.done, c.done) << mine.error;
            EXPECT_FALSE(mine.changed) << "nothing to read again";
            EXPECT_EQ(mine.error, c.done ? "" : platform::FolderBusyText());
            const std::string after = !c.done ? "games as read" : removal ? "<missing>" : "my games";
            EXPECT_EQ(Get("AB.xtd"), after);
            EXPECT_EQ(testsupport::Listing(dir_), after == "<missing>" ? "" : "AB.xtd;");
        }
    }
}

// A step taken inside another one (the save of an entry update, a save in
// the test hook's pause) holds the folder already; the folder stays locked
// for the other programs until the outer step ends, not only until the
// inner one does.
TEST_F(PutInPlaceLockTest, AStepInsideAnotherKeepsTheFolderLockedUntilTheOuterOneEnds) {
    // Another program that, at each "c", tries the lock for a moment and
    // says whether the folder was held.
    testsupport::ChildProcess other([this](testsupport::ChildProcess& self) {
        platform::SimulatePutInPlaceWait(20ms);
        while (self.AwaitTest() == 'c') {
            const platform::PutInPlaceLock lock(Path("AB.xtd"));
            self.TellTest(lock.refusal().empty() ? "free" : "held");
        }
        return 0;
    });
    auto folderSeenByTheOther = [&other] {
        other.TellChild('c');
        return other.Heard(20000);
    };
    const platform::FileAsRead read = ReadList();
    std::vector<std::string> seen;
    platform::PauseBeforePutInPlace([&](const std::string&) {
        platform::PauseBeforePutInPlace(nullptr);
        seen.push_back(folderSeenByTheOther());
        platform::FileAsRead none = platform::NothingReadAt(Path("CD.xtd"));
        EXPECT_TRUE(platform::SaveFileAsRead(Path("CD.xtd"), "games of CD", none));
        seen.push_back(folderSeenByTheOther());
        EXPECT_TRUE(platform::RemoveFileAsRead(platform::FileSeenAt(Path("CD.xtd"))));
        seen.push_back(folderSeenByTheOther());
    });
    const Step outer = Take(false, read, "my games");
    EXPECT_TRUE(outer.done) << outer.error;
    seen.push_back(folderSeenByTheOther());
    other.TellChild('q');
    EXPECT_EQ(other.Wait(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"held", "held", "held", "free"}))
        << "inside the outer step, after an inner save and an inner removal; after the outer step";
    EXPECT_EQ(Get("AB.xtd"), "my games");
    EXPECT_EQ(Get("CD.xtd"), "<missing>");
}

// Steps that wait for the folder are served in the order they began to
// wait: a later one never goes before one that waits already, however long
// the step before them holds the folder. Each round, one program holds the
// folder, a second one begins to wait, then this one; the holder goes on
// holding the folder several times as long as a stopped program is waited
// for before it is passed by (0.1 s), the second program, running, waiting
// all the while: it is not passed by. When the holder is done, the second
// one has the folder while this one still waits.
TEST_F(PutInPlaceLockTest, WaitingStepsAreServedInTheOrderTheyBeganToWait) {
    const std::size_t passedBefore = platform::StepsPassedBy().size();
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const platform::FileAsRead read = ReadList();
        testsupport::ChildProcess holder = PausedProgram(false, read);
        ASSERT_EQ(holder.Heard(20000), "p");
        testsupport::ChildProcess second = ProgramSavingOnCue("B.xtd", [](testsupport::ChildProcess& self) {
            self.TellTest("p");
            self.AwaitTest();
        });
        second.TellChild('g');
        ASSERT_TRUE(StepsWaiting(1));
        SaveInThread mine(Path("P.xtd"));
        ASSERT_TRUE(StepsWaiting(2));
        std::this_thread::sleep_for(400ms);
        EXPECT_EQ(platform::StepsPassedBy().size(), passedBefore)
            << "a program waiting behind a step that still runs is not passed by";
        holder.TellChild('g');
        EXPECT_EQ(second.Heard(20000), "p") << "the second program has its turn";
        EXPECT_FALSE(mine.done) << "this one, which began to wait after it, still waits";
        second.TellChild('g');
        mine.Join();
        EXPECT_TRUE(mine.saved) << mine.error;
        EXPECT_EQ(holder.Wait(), 0);
        EXPECT_EQ(second.Wait(), 0);
        EXPECT_EQ(Get("B.xtd"), "saved by B.xtd");
        EXPECT_EQ(Get("P.xtd"), "mine");
        for (const char* name : {"AB.xtd", "B.xtd", "P.xtd"}) std::remove(Path(name).c_str());
    }
}

// The wait is for one step: a step is refused only when one step held the
// folder for the whole wait. Behind two steps of other programs that each
// hold it for less than the wait, but for more together, it is served.
// And a program stopped while it waited for its turn (a debugger, a
// suspended terminal) does not keep those behind it waiting: it is passed
// by, and saves once it goes on.
TEST_F(PutInPlaceLockTest, OnlyAStepHeldPastTheWaitOrAStoppedProgramKeepsTheOthersWaiting) {
    struct Case {
        const char* what;
        bool secondStopped;  // else it holds the folder for a while when its turn comes
    };
    for (const Case& c : {Case{"behind two steps longer than the wait together", false},
                          Case{"behind a program stopped in line", true}}) {
        SCOPED_TRACE(c.what);
        platform::SimulatePutInPlaceWait(1200ms);
        const platform::FileAsRead read = ReadList();
        testsupport::ChildProcess holder = PausedProgram(false, read);
        ASSERT_EQ(holder.Heard(20000), "p");
        testsupport::ChildProcess second =
            ProgramSavingOnCue("B.xtd", [](testsupport::ChildProcess&) { std::this_thread::sleep_for(800ms); });
        second.TellChild('g');
        ASSERT_TRUE(StepsWaiting(1));
        if (c.secondStopped) second.Stop();
        std::thread letGo([&holder] {
            std::this_thread::sleep_for(800ms);
            holder.TellChild('g');
        });
        SaveInThread mine(Path("P.xtd"));
        mine.Join();
        letGo.join();
        EXPECT_TRUE(mine.saved) << mine.error;
        EXPECT_EQ(Get("P.xtd"), "mine");
        if (c.secondStopped) second.Continue();
        EXPECT_EQ(second.Wait(), 0);
        EXPECT_EQ(holder.Wait(), 0);
        EXPECT_EQ(Get("B.xtd"), "saved by B.xtd");
        for (const char* name : {"AB.xtd", "B.xtd", "P.xtd"}) std::remove(Path(name).c_str());
    }
}

// The wait counts from when this step began to wait, or from when the step
// it waits for took the folder, whichever is later: a step held since long
// before this one began (a user slow to answer in the other program) is
// waited for a whole wait from then, not refused at once.
TEST_F(PutInPlaceLockTest, TheWaitCountsFromWhenThisStepBeganToWait) {
    const platform::FileAsRead read = ReadList();
    testsupport::ChildProcess held = PausedProgram(false, read);
    ASSERT_EQ(held.Heard(20000), "p");
    std::this_thread::sleep_for(800ms);
    platform::SimulatePutInPlaceWait(500ms);
    std::thread letGo([&held] {
        std::this_thread::sleep_for(250ms);
        held.TellChild('g');
    });
    const Step mine = Take(false, read, "my games");
    letGo.join();
    EXPECT_EQ(held.Wait(), 0);
    EXPECT_EQ(mine.error, platform::ChangedSinceReadText("AB.xtd")) << "it waited, then found the list changed";
    EXPECT_EQ(Get("AB.xtd"), "their games");
}

// A program stopped while it waits its turn (a debugger, Ctrl-Z, a laptop
// put to sleep) is passed by each other program once: from then on it costs
// the steps behind it nothing more. Two other programs taking 50 steps each
// are all served, each having passed the stopped one and no step twice (a
// pass at each step would cost each step the pass-by time; how fast the
// steps are served beside a stopped program is measured by
// bench/shared_folder_bench.cpp). When the stopped program goes on, amid
// their steps, its own save is done.
TEST_F(PutInPlaceLockTest, AProgramStoppedInLineIsPassedOnceAndThenCostsTheOthersNothing) {
    const platform::FileAsRead read = ReadList();
    testsupport::ChildProcess holder = PausedProgram(false, read);
    ASSERT_EQ(holder.Heard(20000), "p");
    testsupport::ChildProcess stopped = ProgramSavingOnCue("S.xtd", [](testsupport::ChildProcess&) {});
    stopped.TellChild('g');
    ASSERT_TRUE(StepsWaiting(1));
    stopped.Stop();
    holder.TellChild('g');
    ASSERT_EQ(holder.Wait(), 0);

    // Two programs that take 50 steps each once the test says "g", then say
    // the steps they passed by (their places in line) and go on taking
    // steps until the stopped program's save is there.
    constexpr int kStepsEach = 50;
    auto stepper = [this] {
        return testsupport::ChildProcess([this](testsupport::ChildProcess& self) {
            self.AwaitTest();
            for (int n = 0; n < kStepsEach; ++n) {
                const platform::PutInPlaceLock step(Path("AB.xtd"));
                if (!step.refusal().empty()) return 1;
            }
            std::string passed;
            for (const std::int64_t ticket : platform::StepsPassedBy()) passed += std::to_string(ticket) + " ";
            self.TellTest(passed + ";");
            for (int n = 0; !std::filesystem::exists(Path("S.xtd")); ++n) {
                if (n == 20000) return 2;
                const platform::PutInPlaceLock step(Path("AB.xtd"));
                if (!step.refusal().empty()) return 1;
            }
            return 0;
        });
    };
    testsupport::ChildProcess first = stepper();
    testsupport::ChildProcess second = stepper();
    first.TellChild('g');
    second.TellChild('g');
    for (testsupport::ChildProcess* program : {&first, &second}) {
        SCOPED_TRACE(program == &first ? "first program" : "second program");
        std::string said;
        while (!said.ends_with(";")) {
            const std::string more = program->Heard(20000);
            ASSERT_FALSE(more.empty()) << "a program's steps were not all served";
            said += more;
        }
        std::istringstream in(said);
        std::vector<long long> passed;
        for (long long ticket; in >> ticket;) passed.push_back(ticket);
        EXPECT_FALSE(passed.empty()) << "the stopped program, first in line, was passed by";
        std::sort(passed.begin(), passed.end());
        EXPECT_EQ(std::adjacent_find(passed.begin(), passed.end()), passed.end()) << "a step passed by again: " << said;
    }

    stopped.Continue();
    EXPECT_EQ(stopped.Wait(), 0) << "the stopped program's save, once it goes on";
    EXPECT_EQ(Get("S.xtd"), "saved by S.xtd");
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_EQ(second.Wait(), 0);
}

// Saves of one program take their turns without waiting for themselves: a
// step made while another holds the folder (here from the test hook) and
// steps of several threads at once all go through.
TEST_F(PutInPlaceLockTest, StepsOfOneProgramNeverWaitForEachOther) {
    platform::SimulatePutInPlaceWait(100ms);
    const platform::FileAsRead read = ReadList();
    std::string inner;
    platform::PauseBeforePutInPlace([&](const std::string&) {
        platform::PauseBeforePutInPlace(nullptr);
        platform::FileAsRead none = platform::NothingReadAt(Path("CD.xtd"));
        if (!platform::SaveFileAsRead(Path("CD.xtd"), "games of CD", none, &inner)) inner = "refused: " + inner;
    });
    const Step outer = Take(false, read, "my games");
    EXPECT_TRUE(outer.done) << outer.error;
    EXPECT_EQ(inner, "");
    EXPECT_EQ(Get("CD.xtd"), "games of CD");

    std::vector<std::thread> threads;
    std::vector<int> refused(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            const std::string path = Path("T" + std::to_string(t) + ".xtd");
            platform::FileAsRead mine = platform::NothingReadAt(path);
            for (int n = 0; n < 20; ++n)
                if (!platform::SaveFileAsRead(path, "save " + std::to_string(n), mine)) ++refused[t];
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(refused, std::vector<int>(4, 0));
    EXPECT_EQ(Get("T3.xtd"), "save 19");
}

}  // namespace
