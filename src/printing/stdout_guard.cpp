// Redirection of fd 1 to /dev/null for the guard's lifetime. C stdio and iostream buffers are
// flushed at both ends so that nothing buffered crosses the redirection in either direction.
#include "printing/stdout_guard.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace printing {

namespace {

void flushStandardOutput() {
    std::cout.flush();
    std::fflush(stdout);
}

}  // namespace

StandardOutputSilencer::StandardOutputSilencer() {
    flushStandardOutput();
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    saved_ = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (saved_ >= 0 && ::dup2(null, STDOUT_FILENO) < 0) {
        ::close(saved_);
        saved_ = -1;
    }
    ::close(null);
}

StandardOutputSilencer::~StandardOutputSilencer() {
    if (saved_ < 0) return;
    flushStandardOutput();
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
}

}  // namespace printing
