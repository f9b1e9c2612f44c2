// The host's PPD: defaults marked on opening, choices in PPD order, clear errors for bad files.
#include <gtest/gtest.h>

#include "printing/ppd_document.h"
#include "support/hang_guard.h"
#include "support/temp_folder.h"

using printing::PpdDocument;

namespace {

// Runs PpdDocument::open on good and bad paths and checks what comes back: a usable document, or
// an empty result with the reason in the error string. The tests of good input share this one
// fixture and only query it. The tests of bad input build their files in a TempFolder of their
// own, so no test depends on another.
const std::string kMiniPpd = std::string(TQ46_TEST_FIXTURES) + "/mini.ppd";

}  // namespace

TEST(PpdDocument, OpeningMarksTheDefaults) {
    std::string error;
    auto ppd = PpdDocument::open(kMiniPpd, &error);
    ASSERT_TRUE(ppd) << error;
    ASSERT_NE(ppd->file(), nullptr);
    EXPECT_EQ(ppd->markedChoice("QDQuickColor"), "Natural");
    EXPECT_EQ(ppd->markedChoice("QDTextHalftone"), "Detail");
    // An unknown option gives no value at all, which a caller can tell apart from an empty choice
    // name.
    EXPECT_EQ(ppd->markedChoice("QDNoSuchOption"), std::nullopt);
}

TEST(PpdDocument, ChoicesInPpdOrderWithTheirTexts) {
    std::string error;
    auto ppd = PpdDocument::open(kMiniPpd, &error);
    ASSERT_TRUE(ppd) << error;
    auto choices = ppd->choicesOfOption("QDQuickColor");
    ASSERT_TRUE(choices);
    std::vector<std::string> keywords;
    for (const auto& c : *choices) keywords.push_back(c.keyword);
    // libcups renames a plain choice "Custom", since the PPD format keeps that name for custom values.
    EXPECT_EQ(keywords, (std::vector<std::string>{"Vivid", "Natural", "Office", "_Custom"}));
    // A boolean option shows that keyword and text are separate: the first choice is stored as
    // "True" but displayed as "On". The size is asserted first because the lines below index into
    // the list.
    auto boolean = ppd->choicesOfOption("QDColorAsGray");
    ASSERT_TRUE(boolean);
    ASSERT_EQ(boolean->size(), 2u);
    EXPECT_EQ((*boolean)[0].keyword, "True");
    EXPECT_EQ((*boolean)[0].text, "On");
}

TEST(PpdDocument, NamesThatAreNoOption) {
    std::string error;
    auto ppd = PpdDocument::open(kMiniPpd, &error);
    ASSERT_TRUE(ppd) << error;
    // The explicit length 14 keeps the zero byte and the "x" after the 12 letters of QDQuickColor.
    // A lookup that cut the name at the zero byte would find the real option and fail here.
    for (std::string_view name : {std::string_view(""), std::string_view("QDQuickColor\0x", 14),
                                  std::string_view("QDNoSuchOption")})
        EXPECT_FALSE(ppd->choicesOfOption(name)) << "'" << name << "'";
}

struct BadPpdCase {
    const char* name;        // file in the test's folder; null: the folder itself
    const char* contents;    // null: the file is not created
    const char* mentions;    // a part of the expected reason
};
// The ELF literal is split because "E" is a hex digit and would otherwise be read as part of the
// \x7f escape.
constexpr BadPpdCase kBadPpds[] = {
    {"missing.ppd", nullptr, "No such file"},
    {"empty.ppd", "", "cannot read PPD"},
    {"text.ppd", "this is no PPD\n", "cannot read PPD"},
    {"binary.ppd", "\x7f" "ELF\x02\x01\x01", "cannot read PPD"},
    {nullptr, nullptr, "Is a directory"},
};

TEST(PpdDocument, NamedPipeIsRefusedBeforeLibcupsWaitsOnIt) {
    TempFolder folder;
    const std::string path = folder.path("pipe.ppd");
    ASSERT_TRUE(testsupport::makeNamedPipe(path));
    // Opening a pipe for reading blocks until a writer appears, and none ever does here, so the
    // guard has to exist before open is called.
    const testsupport::HangGuard guard;
    std::string error;
    EXPECT_FALSE(PpdDocument::open(path, &error));
    EXPECT_NE(error.find(path + ": not a regular file"), std::string::npos) << error;
}

TEST(PpdDocument, UnreadablePpdIsAOneLineErrorNamingTheFile) {
    TempFolder folder;
    for (const auto& c : kBadPpds) {
        std::string path = c.name ? folder.path(c.name) : folder.path("");
        // Only a null pointer skips the write; the empty string of empty.ppd still creates a file
        // of zero bytes.
        if (c.contents) folder.write(c.name, c.contents);
        std::string error;
        EXPECT_FALSE(PpdDocument::open(path, &error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}
