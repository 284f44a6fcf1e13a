#pragma once
// Another program on the same files: a child process running a function,
// with a pipe each way to say when it has done something and to tell it to
// go on. The child never returns into the test: it ends with the function's
// exit code (an error escaping it ends it with 99).
#include "runtime/value/error.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace kwtest {

class OtherProgram {
public:
    // The function gets the program itself, to signal and to wait.
    explicit OtherProgram(const std::function<int(OtherProgram&)>& body)
    {
        if (::pipe(toParent_) != 0 || ::pipe(toChild_) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toParent_[0]);
            ::close(toChild_[1]);
            int code = 99;
            try {
                code = body(*this);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "other program: %s\n", e.what());
            } catch (...) {
            }
            ::_exit(code);
        }
        ::close(toParent_[1]);
        ::close(toChild_[0]);
    }
    ~OtherProgram()
    {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (int fd : {toParent_[0], toChild_[1]})
            if (fd >= 0)
                ::close(fd);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // In the child: tell the test / wait for the test.
    void signal() { write1(toParent_[1]); }
    bool waitForTest() { return read1(toChild_[0]); }
    // In the test: wait for the child / tell it to go on.
    bool waitForChild() { return read1(toParent_[0]); }
    void goOn() { write1(toChild_[1]); }

    // The exit code, or -1 when it did not end by itself.
    int exitCode()
    {
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_)
            return -1;
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void kill()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        reaped_ = true;
    }

private:
    static void write1(int fd)
    {
        const char c = 1;
        (void)!::write(fd, &c, 1);
    }
    static bool read1(int fd)
    {
        char c = 0;
        return ::read(fd, &c, 1) == 1;
    }

    pid_t pid_ = -1;
    bool reaped_ = false;
    int toParent_[2] = {-1, -1};
    int toChild_[2] = {-1, -1};
};

} // namespace kwtest
