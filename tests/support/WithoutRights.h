// What a user without the rights a file's owner keeps meets: a function of
// the test run in a child process (ChildProcess) as such a user. The tests
// run as root on CI, and root reads and writes whatever the file's mode
// says: the child then takes the user "nobody" before it runs the function.
// Run by another user, it stays that user, whom a file of mode 000 already
// keeps out. Header-only.
#pragma once

#include <grp.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "tests/support/ChildProcess.h"

namespace testsupport {

// The user and group ids of "nobody" on Debian and most other systems.
inline constexpr uid_t kNobodyUser = 65534;
inline constexpr gid_t kNobodyGroup = 65534;

// What body says, run as a user without root's rights; "<...>" naming what
// went wrong when the child could not become one or ended before it spoke.
// The folders the function reaches must let every user pass (mode 0711 or
// more): the child's user is no member of the test's group.
inline std::string SaidWithoutRights(const std::function<std::string()>& body) {
    ChildProcess child([&](ChildProcess& self) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobodyGroup) != 0 || ::setuid(kNobodyUser) != 0)) {
            self.TellTest("<the child cannot leave root's rights>");
            return 1;
        }
        if (::geteuid() == 0) {
            self.TellTest("<the child still has root's rights>");
            return 1;
        }
        self.TellTest(body());
        return 0;
    });
    std::string said = child.HeardToTheEnd();
    if (child.Wait() < 0) said += "<the child ended without exiting>";
    return said;
}

}  // namespace testsupport
