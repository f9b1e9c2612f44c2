// Descriptors of the PPD binding: each one opened is closed exactly once, since a second close of
// the same number would close a file another thread of the dialog has just opened.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>

#include "printing/ppd_document.h"
#include "support/temp_folder.h"

namespace {

int closesOfClosedDescriptors = 0;

// The lowest descriptor number free now, the one the next open would get.
int lowestFreeDescriptor() {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(fd);
    return fd;
}

}  // namespace

// Every close of this test process, libcups's included, passes here on its way to the kernel.
extern "C" int close(int fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) ++closesOfClosedDescriptors;
    return static_cast<int>(::syscall(SYS_close, fd));
}

TEST(PpdDescriptors, EachIsClosedOnceWhetherThePpdOpensOrNot) {
    TempFolder folder;
    const struct {
        std::string path;
        bool opens;
        const char* why;
    } cases[] = {
        {std::string(TQ46_TEST_FIXTURES) + "/mini.ppd", true, "a PPD"},
        {folder.write("text.ppd", "this is no PPD\n"), false, "a file that is no PPD"},
        {folder.write("empty.ppd", ""), false, "an empty file"},
        {folder.path("missing.ppd"), false, "no file"},
        {folder.root(), false, "a folder"},
    };
    for (const auto& c : cases) {
        const int freeBefore = lowestFreeDescriptor();
        const int closedTwiceBefore = closesOfClosedDescriptors;
        {
            std::string error;
            const auto ppd = printing::PpdDocument::open(c.path, &error);
            EXPECT_EQ(ppd.has_value(), c.opens) << c.why << ": " << error;
        }
        EXPECT_EQ(closesOfClosedDescriptors, closedTwiceBefore) << c.why << ": a descriptor was closed twice";
        EXPECT_EQ(lowestFreeDescriptor(), freeBefore) << c.why << ": a descriptor was left open";
    }
}
