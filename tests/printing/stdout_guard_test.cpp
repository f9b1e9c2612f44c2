// The output guard: what is written to fd 1 while it lives goes nowhere; before and after, and
// after an exception, output reaches the original standard output again.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "printing/stdout_guard.h"
#include "support/temp_folder.h"

using printing::StandardOutputSilencer;

namespace {

// Points fd 1 at a file of the test for the fixture's lifetime.
class CapturedStandardOutput {
public:
    explicit CapturedStandardOutput(const std::string& file) {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDOUT_FILENO);
        close(fd);
    }
    ~CapturedStandardOutput() {
        std::cout.flush();
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }

private:
    int saved_;
};

void writeAllWays(const char* text) {
    std::printf("%s", text);
    std::cout << text;
    (void)!write(STDOUT_FILENO, text, std::strlen(text));
}

}  // namespace

TEST(StandardOutputSilencer, SilencesOnlyWhileItLives) {
    TempFolder folder;
    std::string file = folder.path("out");
    {
        CapturedStandardOutput capture(file);
        writeAllWays("a");
        {
            StandardOutputSilencer silence;
            writeAllWays("panel");
            {
                StandardOutputSilencer nested;
                writeAllWays("nested");
            }
            writeAllWays("panel");
        }
        writeAllWays("b");
    }
    EXPECT_EQ(TempFolder::read(file), "aaabbb");
}

TEST(StandardOutputSilencer, RestoresWhenAnExceptionLeavesTheScope) {
    TempFolder folder;
    std::string file = folder.path("out");
    {
        CapturedStandardOutput capture(file);
        try {
            StandardOutputSilencer silence;
            writeAllWays("panel");
            throw std::runtime_error("panel failed");
        } catch (const std::runtime_error&) {
        }
        writeAllWays("c");
    }
    EXPECT_EQ(TempFolder::read(file), "ccc");
}
