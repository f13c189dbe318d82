#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdint>

// Holds this process, and the programs it starts, to files of at most `bytes` while it lives:
// a write past that fails (EFBIG) as a write to a full disk fails (ENOSPC), so a test can
// show how a full disk is met without filling one. SIGXFSZ is ignored meanwhile, so that the
// write fails instead of ending the process; an ignored signal stays ignored in a child.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &before_);
        rlimit limited = before_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*handler_)(int);
};
