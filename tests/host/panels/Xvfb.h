#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// An X server of its own for the test, on a display number the server picks itself.
class Xvfb {
public:
    static bool Installed() {
        for (const char* folder : {"/usr/bin", "/usr/local/bin"})
            if (std::filesystem::exists(std::string(folder) + "/Xvfb")) return true;
        return false;
    }

    bool Start(std::string& error) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return Fail("no pipe", error);
        pid_ = fork();
        if (pid_ == 0) RunServer(pipeEnds[1]);
        close(pipeEnds[1]);
        if (pid_ < 0) {
            close(pipeEnds[0]);
            return Fail("Xvfb cannot be started", error);
        }
        std::string number = ReadLine(pipeEnds[0]);
        close(pipeEnds[0]);
        if (number.empty()) return Fail("Xvfb named no display", error);
        display_ = ":" + number;
        return true;
    }

    ~Xvfb() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }

    const std::string& Display() const { return display_; }

private:
    static bool Fail(const char* message, std::string& error) {
        error = message;
        return false;
    }

    // In the child: the server dies with the test, however the test ends, and keeps off the
    // test's output, which the test runner reads to its end.
    [[noreturn]] static void RunServer(int displayFd) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        int quiet = open("/dev/null", O_RDWR);
        dup2(quiet, STDIN_FILENO);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        std::string fd = std::to_string(displayFd);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }

    // The display number Xvfb writes once it is ready, within ten seconds.
    static std::string ReadLine(int fd) {
        std::string line;
        pollfd entry{fd, POLLIN, 0};
        char c = 0;
        while (poll(&entry, 1, 10000) > 0 && read(fd, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }

    pid_t pid_ = -1;
    std::string display_;
};
