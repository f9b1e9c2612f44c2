// A guard for tests of inputs that would block for ever (a named pipe in place of a file): the
// test process is ended by SIGALRM after a generous while, so the test fails instead of hanging.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace testsupport {

class HangGuard {
public:
    explicit HangGuard(unsigned seconds = 60) { ::alarm(seconds); }
    ~HangGuard() { ::alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

// Makes a named pipe at `path` that nobody writes to; true when it was made.
inline bool makeNamedPipe(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

}  // namespace testsupport
