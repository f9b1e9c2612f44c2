// Tests of the log functions' formatting: the object's description is text, never a directive,
// and a stream receives the text in the locale's encoding.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "plugin/pde_log.h"
#include "toolkit/object.h"

namespace {

// An object whose description is chosen by the test.
class Described : public tk::Object {
public:
    explicit Described(std::string text) : text_(std::move(text)) {}
    std::string description() const override { return text_; }

private:
    std::string text_;
};

// The attribute has the compiler check each call's arguments against its format: parameter 3 is
// the format, and the variable arguments start at 4. It sits on a declaration of its own because
// GCC rejects an attribute in this place on a definition.
std::string logLine(const char* opening, const tk::Object* self, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
std::string logLine(const char* opening, const tk::Object* self, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    // pdeLogLine takes a va_list, so this wrapper turns the tests' variable arguments into one.
    // The result is held in a string so that va_end can run before the return.
    std::string line = pdeLogLine(opening, self, format, args);
    va_end(args);
    return line;
}

TEST(PDELogLine, TheDescriptionIsNeverReadAsFormat) {
    struct Case {
        const char* description;
        const char* why;
    };
    constexpr Case cases[] = {
        {"Pane<%s%s%s%s>", "string directives would read missing arguments"},
        {"Pane<%n>", "a write directive"},
        {"100%", "a lone percent at the end"},
        {"%%", "an escaped percent stays two characters"},
        {"%@", "the template's own placeholder"},
    };
    for (const auto& c : cases) {
        const Described self(c.description);
        // The first %@ of the opening takes the description and the second takes the finished
        // message, so "100%" must give "LOG self(100%): value 7". The "%@" case fails if inserted
        // text is scanned again, since the message would then land inside the parentheses.
        EXPECT_EQ(logLine("LOG self(%@): %@", &self, "value %d", 7),
                  std::string("LOG self(") + c.description + "): value 7")
            << c.why;
    }
}

TEST(PDELogLine, TemplatesAndArguments) {
    const Described self("ColorOptions 0x1");
    EXPECT_EQ(logLine("BEGIN self(%@) %@", &self, "%s=%u", "ctrlCount", 14u), "BEGIN self(ColorOptions 0x1) ctrlCount=14");
    EXPECT_EQ(logLine("END self(%@) %@", &self, "done"), "END self(ColorOptions 0x1) done");
    // A null object is accepted and shown as "(null)", which together with the template's own
    // parentheses gives the doubled pair.
    EXPECT_EQ(logLine("LOG self(%@): %@", nullptr, "no object"), "LOG self((null)): no object");
}

// What `write` sends to a stream.
std::string streamed(const std::function<void(std::FILE*)>& write) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&buffer, &size);
    write(stream);
    // open_memstream brings buffer and size up to date only on a flush or close, so the stream is
    // closed before either is read. The buffer comes from malloc and belongs to the caller, hence
    // the free after the copy.
    std::fclose(stream);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

TEST(MyLog, WritesInTheLocaleEncodingWithQuestionMarks) {
    // In the "C" locale neither character can be written. The two bytes of the first and the three
    // bytes of the second must each give a single question mark, not one per byte.
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    EXPECT_EQ(streamed([](std::FILE* s) { MyLog(s, "profile %s\n", "Caf\xC3\xA9 \xE6\x97\xA5"); }),
              "profile Caf? ?\n");
    // \xC3 announces a two-byte character, but a space from the format follows it. The space must
    // not be swallowed as the missing second byte.
    EXPECT_EQ(streamed([](std::FILE* s) { MyLog(s, "bad %s byte", "\xC3"); }), "bad ? byte")
        << "a cut sequence is one unknown character, the next one survives";
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    EXPECT_EQ(streamed([](std::FILE* s) { MyLog(s, "profile %s", "Caf\xC3\xA9"); }), "profile Caf\xC3\xA9");
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one.
    std::setlocale(LC_ALL, "C");
    // There is no output to compare here: the check is that the call returns.
    MyLog(nullptr, "%s", "no stream, nothing written");
}

}  // namespace
