// A second program for tests of two programs on one folder: a function of
// the test run in a child process (fork), which talks with the test through
// two pipes. The child ends with the function's result as its exit code and
// never returns into the test program. Header-only.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/core/SafeWriter.h"

namespace testsupport {

class ChildProcess {
public:
    // Starts body in a child. The folder syncs of earlier saves are waited
    // for first, so that no thread of the test holds a lock the child would
    // need. Throws when no child can be started.
    explicit ChildProcess(const std::function<int(ChildProcess&)>& body) {
        platform::WaitForFolderSyncs();
        if (::pipe2(toParent_, O_CLOEXEC) != 0 || ::pipe2(toChild_, O_CLOEXEC) != 0)
            throw std::runtime_error("cannot make the pipes of a child");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("cannot start a child");
        if (pid_ == 0) {
            ::close(toParent_[0]);
            ::close(toChild_[1]);
            // Its own exit: no handler of the test program runs in it.
            std::_Exit(body(*this));
        }
        ::close(toParent_[1]);
        ::close(toChild_[0]);
    }
    ~ChildProcess() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(toParent_[0]);
        ::close(toChild_[1]);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // In the child: says text to the test.
    void TellTest(const std::string& text) const {
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t n = ::write(toParent_[1], text.data() + at, text.size() - at);
            if (n <= 0) std::_Exit(90);
            at += static_cast<std::size_t>(n);
        }
    }
    // In the child: waits until the test says a byte, and gives it.
    char AwaitTest() const {
        char c = 0;
        if (::read(toChild_[0], &c, 1) != 1) std::_Exit(91);
        return c;
    }

    // In the test: says a byte to the child.
    void TellChild(char c) const {
        if (::write(toChild_[1], &c, 1) != 1) throw std::runtime_error("cannot reach the child");
    }
    // In the test: what the child said, waiting up to timeoutMs for its
    // first byte; "" when it said nothing by then.
    std::string Heard(int timeoutMs) const {
        std::string got;
        pollfd p{toParent_[0], POLLIN, 0};
        while (::poll(&p, 1, timeoutMs) > 0) {
            char buf[4096];
            const ssize_t n = ::read(toParent_[0], buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
            timeoutMs = 0;
        }
        return got;
    }
    // In the test: all the child says until it ends.
    std::string HeardToTheEnd() const {
        std::string got;
        char buf[4096];
        for (ssize_t n; (n = ::read(toParent_[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
        return got;
    }
    // In the test: waits for the child's end; its exit code, or -1 when it
    // did not exit by itself (killed).
    int Wait() {
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_) return -1;
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void Kill() const { ::kill(pid_, SIGKILL); }
    // In the test: stops the child where it is (as a debugger or a suspended
    // terminal would), and lets it go on.
    void Stop() const { ::kill(pid_, SIGSTOP); }
    void Continue() const { ::kill(pid_, SIGCONT); }

private:
    pid_t pid_ = -1;
    bool waited_ = false;
    int toParent_[2] = {-1, -1};
    int toChild_[2] = {-1, -1};
};

}  // namespace testsupport
