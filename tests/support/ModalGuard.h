// Keeps a Qt test from waiting for ever on a modal window that nothing
// answers. A test answers the modal windows it expects with a script (a
// timer that acts once the window is shown: WhenShown and its kind, the
// scripted message boxes and file dialogs never show one). A window that
// no script expects, opened by a path the test did not foresee (a save
// that went through where it should not have, and opened the editor that
// follows it), would block its exec() until ctest's timeout.
//
// The guard watches the topmost modal window while an event loop entered
// after it was shown (its exec) runs. Once that loop has waited for a
// second in all (the limit) with nothing to do, no script is coming: the
// test fails at once, naming the window (its title, class and object
// name), and the window is closed without asking it (a QDialog ends as
// rejected), so the test goes on and ends quickly. A modal window shown
// without an exec of its own blocks nothing and is left alone, and so is
// a window whose script works slowly: only the time the loop spends
// waiting counts.
#pragma once

#include <chrono>

namespace testsupport {

// Installs the guard on the application; the Qt test programs' main does,
// once, after making the QApplication.
void InstallModalGuard();

// The time an exec of a modal window may wait with nothing to do before the
// guard closes the window; returns the limit it replaces.
std::chrono::milliseconds SetModalGuardLimit(std::chrono::milliseconds limit);

}  // namespace testsupport
