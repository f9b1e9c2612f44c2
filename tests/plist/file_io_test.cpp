// Tests of the file layer: bounded whole-file reads, and atomic replacement with the right
// permissions, no temporary left behind and the old file untouched on failure.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <cstdio>

#include "plist/file_io.h"
#include "plist_test_support.h"
#include "support/hang_guard.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace plist {
namespace {

using test::fileContents;
using test::writeFile;

// Sets the process's umask for the life of the object.
class ScopedUmask {
public:
    // umask() sets the new mask and returns the previous one in a single call, so old_ needs no
    // separate read. The mask belongs to the whole process, so an object of this type should
    // enclose little more than the call under test.
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }

private:
    mode_t old_;
};

// The mask 07777 drops the file-type bits but keeps set-user-ID, set-group-ID and sticky beside
// the nine permission bits. stat() follows links. A failed stat gives 0, which equals no mode the
// callers expect, so a missing file fails their comparison.
mode_t permissionsOf(const std::string& path) {
    struct stat s {};
    return ::stat(path.c_str(), &s) == 0 ? s.st_mode & 07777 : 0;
}

TEST(ReadFileBytes, ReadsEveryByteWithinTheBound) {
    TempFolder folder;
    // The explicit length of 6 is needed because the bytes contain a NUL; built from the literal
    // alone, the string would end after "a".
    const std::string bytes("a\0b\r\n\xFF", 6);
    writeFile(folder.path("f"), bytes);
    // Starting at -1 makes the later check prove that success stores 0, not merely that the
    // variable was left alone.
    int error = -1;
    EXPECT_EQ(readFileBytes(folder.path("f"), 6, &error), bytes);
    EXPECT_EQ(error, 0);
    writeFile(folder.path("empty"), "");
    // An empty file fits a bound of 0, and the error pointer may be left out.
    EXPECT_EQ(readFileBytes(folder.path("empty"), 0), "");
}

TEST(ReadFileBytes, RefusesWhatItCannotOrMustNotRead) {
    TempFolder folder;
    writeFile(folder.path("seven"), "1234567");
    ASSERT_TRUE(testsupport::makeNamedPipe(folder.path("pipe")));
    // A plain open of a pipe for reading waits until some writer opens it, so a reader that lost
    // its check would block here instead of failing.
    const testsupport::HangGuard guard;
    const struct {
        std::string path;
        std::size_t maxBytes;
        int error;
        const char* why;
    } cases[] = {
        {folder.path("seven"), 6, EFBIG, "one byte over the bound"},
        {folder.path("missing"), 100, ENOENT, "no such file"},
        {folder.root(), 100, EISDIR, "a folder"},
        {"/dev/zero", 1000, EINVAL, "a device is no regular file: refused unread"},
        {folder.path("pipe"), 1000, EINVAL, "a named pipe nobody writes to: refused at once"},
    };
    for (const auto& c : cases) {
        // The variable starts afresh for each case, so an errno value left by the previous row
        // cannot satisfy the comparison.
        int error = 0;
        EXPECT_FALSE(readFileBytes(c.path, c.maxBytes, &error)) << c.why;
        EXPECT_EQ(error, c.error) << c.why;
    }
}

// The result is the requested mode with the umask's bits cleared: 0664 under 022 gives 0644 and
// under 077 gives 0600, while 0600 under 002 loses nothing because the masked bit was not set.
TEST(ReplaceFileAtomically, NewFileGetsItsModeLessTheUmask) {
    const struct {
        mode_t umask;
        mode_t requested;
        mode_t expected;
    } cases[] = {{022, 0664, 0644}, {0, 0664, 0664}, {077, 0664, 0600}, {002, 0600, 0600}};
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string path = folder.path("new.plist");
        {
            // The inner block restores the mask before the checks run, and the destructor does so
            // too when the ASSERT returns early.
            ScopedUmask mask(c.umask);
            ASSERT_TRUE(replaceFileAtomically(path, "contents", c.requested, false));
        }
        EXPECT_EQ(permissionsOf(path), c.expected) << std::oct << c.umask << " " << c.requested;
        EXPECT_EQ(fileContents(path), "contents");
        EXPECT_EQ(folder.names(), std::vector<std::string>{"new.plist"}) << "no temporary left";
    }
}

TEST(ReplaceFileAtomically, ReplacedFileKeepsItsMode) {
    // Replacing by rename needs write permission on the folder, not on the file, so even 0444 can
    // be replaced. None of these modes lets group or others write, so a usual umask such as 022
    // has nothing to withhold.
    for (const mode_t existing : {mode_t{0600}, mode_t{0640}, mode_t{0444}}) {
        TempFolder folder;
        const std::string path = folder.path("catalogue.plist");
        // The contents go in before the chmod, since an ordinary user could not open a 0444 file
        // for writing afterwards.
        writeFile(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), existing), 0);
        ASSERT_TRUE(replaceFileAtomically(path, "new contents", 0664, true));
        EXPECT_EQ(permissionsOf(path), existing);
        EXPECT_EQ(fileContents(path), "new contents");
        EXPECT_EQ(folder.names(), std::vector<std::string>{"catalogue.plist"});
    }
}

// The old mode is the starting point and the umask then takes write bits away: 0666 under 022
// becomes 0644. The 0640 row shows that a link's target supplies the mode, because the requested
// 0664 under 022 would have given 0644.
TEST(ReplaceFileAtomically, NeverAddsWritePermissionTheUmaskWithholds) {
    const struct {
        bool throughLink;
        mode_t existing, umask, expected;
        const char* why;
    } cases[] = {
        {true, 0666, 022, 0644, "a link to a file writable by everyone"},
        {true, 0666, 002, 0664, "a link, with a umask that lets the group write"},
        {true, 0640, 022, 0640, "a link to a private file keeps its bits"},
        {false, 0666, 022, 0644, "a file writable by everyone"},
        {false, 0666, 0, 0666, "a umask that withholds nothing"},
        {false, 04755, 022, 0755, "set-user-ID is no permission a data file keeps"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string target = folder.path("target.plist");
        writeFile(target, "old");
        ASSERT_EQ(::chmod(target.c_str(), c.existing), 0);
        const std::string path = c.throughLink ? folder.path("link.plist") : target;
        if (c.throughLink) {
            // The link text is relative and is resolved against the folder holding the link, so it
            // reaches the target beside it.
            ASSERT_EQ(::symlink("target.plist", path.c_str()), 0);
        }
        {
            ScopedUmask mask(c.umask);
            ASSERT_TRUE(replaceFileAtomically(path, "new", 0664, false)) << c.why;
        }
        struct stat replaced {};
        // lstat() looks at the path itself. A link that survived the replace would show up as a
        // link here, whereas stat() would follow it and report a regular file.
        ASSERT_EQ(::lstat(path.c_str(), &replaced), 0);
        EXPECT_TRUE(S_ISREG(replaced.st_mode)) << c.why;
        EXPECT_EQ(replaced.st_mode & 07777, c.expected) << c.why;
        EXPECT_EQ(fileContents(path), "new") << c.why;
    }
}

// A process ended by a signal runs no destructors or cleanup code, so the clean folder listing
// cannot rest on the writer tidying up after itself. EXPECT_EXIT runs the lambda in a child
// process, which keeps the limits and the signal setting out of the test process.
TEST(ReplaceFileAtomically, KilledWritesLeaveNoTemporary) {
    TempFolder folder;
    const std::string path = folder.path("catalogue.plist");
    writeFile(path, "old");
    // The file-size limit ends the writer by its signal half way through writing the temporary,
    // as a crash or a kill would at that moment.
    const auto killedWhileWriting = [&] {
        // The default action of SIGXFSZ may dump core; a zero limit keeps a core file from being
        // written.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        rlimit small{};
        ::getrlimit(RLIMIT_FSIZE, &small);
        // Only the soft limit is lowered. The 5000 bytes written below cross it after 1000.
        small.rlim_cur = 1000;
        ::setrlimit(RLIMIT_FSIZE, &small);
        // An ignored signal stays ignored in child processes, and the write would then return an
        // error instead of ending the writer.
        std::signal(SIGXFSZ, SIG_DFL);
        replaceFileAtomically(path, std::string(5000, 'x'), 0664, false);
        std::fprintf(stderr, "the write was not killed\n");
        // Reached only when the signal did not come. A normal exit does not match KilledBySignal,
        // so the test fails and shows the message above.
        std::_Exit(0);
    };
    // Repeating the kill shows that one interrupted write neither leaves litter that piles up nor
    // disturbs the next.
    for (int kill = 0; kill < 3; ++kill) EXPECT_EXIT(killedWhileWriting(), testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(fileContents(path), "old");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"catalogue.plist"});
    ASSERT_TRUE(replaceFileAtomically(path, "new", 0664, false));
    EXPECT_EQ(fileContents(path), "new");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"catalogue.plist"}) << "no temporary after the next good write";
}

TEST(ReplaceFileAtomically, ReadOnlyFolderLeavesTheOldFileUntouched) {
    TempFolder folder;
    const std::string path = folder.path("catalogue.plist");
    writeFile(path, "old");
    // Without write permission on the folder no entry can be created or renamed in it. The mode is
    // put back before the checks, so a failing check does not leave the folder read-only.
    ASSERT_EQ(::chmod(folder.root().c_str(), 0555), 0);
    // Root writes into read-only folders; the refusal is checked as an unprivileged user.
    const int result = testsupport::runUnprivileged(folder.root(), [&] {
        // The outcome travels back as an integer, and 0 stands for the refusal that the test
        // wants.
        return replaceFileAtomically(path, "new", 0664, true) ? 1 : 0;
    });
    ::chmod(folder.root().c_str(), 0755);
    EXPECT_EQ(result, 0) << "the replace must fail";
    EXPECT_EQ(fileContents(path), "old");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"catalogue.plist"});
}

TEST(ReplaceFileAtomically, FailedWriteRemovesTheTemporaryAndKeepsTheOldFile) {
    TempFolder folder;
    const std::string path = folder.path("catalogue.plist");
    writeFile(path, "old");
    // A file-size limit below the new contents makes the write fail half way, also for root.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit returns EFBIG instead of ending the process, so
    // the function's own error path runs.
    rlimit oldLimit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    rlimit small = oldLimit;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is stored, not asserted on the spot, so that the limit and the handler are
    // restored before any check can print or return.
    const bool replaced = replaceFileAtomically(path, std::string(5000, 'x'), 0664, false);
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(replaced);
    EXPECT_EQ(fileContents(path), "old");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"catalogue.plist"});
}

TEST(ReplaceFileAtomically, FailedRenameRemovesTheTemporary) {
    TempFolder folder;
    const std::string path = folder.path("taken");
    // rename() does not put a regular file over a directory, so the new contents cannot take this
    // path's place.
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    writeFile(path + "/inside", "kept");
    EXPECT_FALSE(replaceFileAtomically(path, "new", 0664, false));
    EXPECT_EQ(fileContents(path + "/inside"), "kept");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"taken"});
}

TEST(ReplaceFileAtomically, MissingFolderFails) {
    TempFolder folder;
    EXPECT_FALSE(replaceFileAtomically(folder.path("no/such/folder/file"), "x", 0664, false));
    // The empty listing shows that the missing parent folders are not created along the way.
    EXPECT_TRUE(folder.names().empty());
}

}  // namespace
}  // namespace plist
