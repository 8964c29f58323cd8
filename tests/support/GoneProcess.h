// The id of a process that has ended, for tests of what a save cut off by a
// crash leaves behind (hidden files named after their process). Header-only.
#pragma once

#include <sys/wait.h>
#include <unistd.h>
#include <stdexcept>
#include <string>

namespace testsupport {

// Starts a child that ends at once, waits for it and gives its id as text;
// throws when no child can be started, so the test fails before it uses it.
inline std::string GoneProcessId() {
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    if (gone < 0) throw std::runtime_error("cannot start a process");
    ::waitpid(gone, nullptr, 0);
    return std::to_string(gone);
}

}  // namespace testsupport
