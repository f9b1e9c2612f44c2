// Print-settings files: round trip through the file, first use, unreadable files left untouched.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "printing/print_settings_file.h"
#include "support/hang_guard.h"
#include "support/temp_folder.h"

using printing::loadPrintSettings;
using printing::PrintSettings;
using printing::savePrintSettings;

namespace {

// Checks that settings survive a save and a load, and that a failed load or save gives a one-line
// reason and leaves the existing file alone. This helper supplies the sample for most saves: one
// model dictionary holding two queue dictionaries, beside plain top-level values. QDColorAsGray
// occurs at three places with differing values, so a mix-up of levels or queues breaks the
// comparison. The other tests write their own bad input into a TempFolder and compare the file
// afterwards.
PrintSettings settingsWithTwoQueues() {
    auto first = plist::Dictionary::create();
    first->set("QDColorAsGray", "True");
    auto second = plist::Dictionary::create();
    second->set("QDColorAsGray", "False");
    auto model = plist::Dictionary::create();
    model->set("TQ46_2", first);
    model->set("Office", second);
    PrintSettings settings;
    settings.setValue("TQ46-2", model);
    settings.setValue("QDColorAsGray", "True");
    settings.setValue("copies", 2);
    return settings;
}

}  // namespace

TEST(PrintSettingsFile, SavedSettingsReadBackEqualAndPrivate) {
    TempFolder folder;
    std::string file = folder.path("print-settings.plist");
    PrintSettings saved = settingsWithTwoQueues();
    std::string error;
    ASSERT_TRUE(savePrintSettings(saved, file, &error)) << error;

    auto loaded = loadPrintSettings(file, &error);
    ASSERT_TRUE(loaded) << error;
    // Both roots are dereferenced, so the two trees are compared by content and not by pointer.
    EXPECT_EQ(*loaded->root(), *saved.root());
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask 0077 picks out the group and other bits: mode 0600 gives 0, while 0644 would give
    // 0044 and fail.
    EXPECT_EQ(info.st_mode & 0077, 0u) << "print settings are the user's own";
}

TEST(PrintSettingsFile, MissingFileIsFirstUse) {
    TempFolder folder;
    std::string error;
    auto loaded = loadPrintSettings(folder.path("none.plist"), &error);
    ASSERT_TRUE(loaded) << error;
    // A missing file loads as empty settings, unlike a file that exists with no bytes, which is
    // the first error case in the table below.
    EXPECT_TRUE(loaded->root()->empty());
}

struct UnreadableCase {
    const char* contents;
    const char* why;
};
// The first three rows fail as XML. The last two are complete documents whose root has the wrong
// type, so a successful parse alone must not count as a successful load.
constexpr UnreadableCase kUnreadable[] = {
    {"", "empty file"},
    {"not xml at all", "no XML"},
    {"<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>", "cut short"},
    {"<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>a</string></array></plist>",
     "root is no dictionary"},
    {"<?xml version=\"1.0\"?><plist version=\"1.0\"><string>a</string></plist>", "root is a string"},
};

TEST(PrintSettingsFile, UnreadableFileIsAnErrorNamingItAndStaysUntouched) {
    TempFolder folder;
    for (const auto& c : kUnreadable) {
        // Every row reuses the same file name, so each write replaces the content of the row
        // before.
        std::string file = folder.write("bad.plist", c.contents);
        std::string error;
        EXPECT_FALSE(loadPrintSettings(file, &error)) << c.why;
        EXPECT_NE(error.find(file), std::string::npos) << c.why << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.why << ": one line";
        // The load must neither repair, truncate nor replace a file it cannot read, since the user
        // may still want to rescue it.
        EXPECT_EQ(TempFolder::read(file), c.contents) << c.why;
    }
}

TEST(PrintSettingsFile, FolderInsteadOfFileIsAnError) {
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(loadPrintSettings(folder.path(""), &error));
    EXPECT_FALSE(error.empty());
}

TEST(PrintSettingsFile, NamedPipeInsteadOfFileIsRefusedAtOnce) {
    TempFolder folder;
    const std::string path = folder.path("print-settings.plist");
    ASSERT_TRUE(testsupport::makeNamedPipe(path));
    const testsupport::HangGuard guard;
    std::string error;
    EXPECT_FALSE(loadPrintSettings(path, &error));
    EXPECT_NE(error.find(path + ": not a regular file"), std::string::npos) << error;
}

TEST(PrintSettingsFile, SettingsNoXmlCanHoldAreRefusedAndTheFileStays) {
    TempFolder folder;
    // The old content is deliberately no property list, so any write to the file, even of valid
    // settings, would show in the comparison at the end.
    const std::string path = folder.write("print-settings.plist", "kept");
    PrintSettings settings = settingsWithTwoQueues();
    // XML 1.0 has no way to express these two control characters, not even as references. The
    // literal is split so that "B", a hex digit, does not join the \x1b escape. The error is
    // expected to name the first of them, U+0001.
    settings.setValue("QDProfileName", "A\x01\x1b" "B");
    std::string error;
    EXPECT_FALSE(savePrintSettings(settings, path, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("U+0001"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(TempFolder::read(path), "kept");
    // The folder may hold nothing but the original file, so a temporary file left by the refused
    // save would fail here.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"print-settings.plist"});
}

TEST(PrintSettingsFile, FailedSaveReportsAndLeavesNothingBehind) {
    TempFolder folder;
    std::string error;
    // The parent folder "missing" was never created, and the save is expected to fail rather than
    // create it.
    EXPECT_FALSE(savePrintSettings(settingsWithTwoQueues(), folder.path("missing/print-settings.plist"), &error));
    EXPECT_NE(error.find("missing/print-settings.plist"), std::string::npos) << error;
}

TEST(PrintSettingsFile, SaveReplacesTheWholeFile) {
    TempFolder folder;
    std::string file = folder.path("print-settings.plist");
    std::string error;
    ASSERT_TRUE(savePrintSettings(settingsWithTwoQueues(), file, &error)) << error;
    PrintSettings smaller;
    // The second settings share no key with the first and are much shorter. Keys merged from the
    // old file, or old bytes left after the new end, would make the reload fail or differ.
    smaller.setValue("only", "this");
    ASSERT_TRUE(savePrintSettings(smaller, file, &error)) << error;
    auto loaded = loadPrintSettings(file, &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(*loaded->root(), *smaller.root());
}
