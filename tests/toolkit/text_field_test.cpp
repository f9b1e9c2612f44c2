// Tests of text editing: the begin, change and end hooks in order, typing against pasting,
// selected ranges in UTF-16 units, and the UTF-8/UTF-16 conversions under them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/text_field.h"
#include "toolkit/utf16.h"

namespace {

// Writes a range as location+length for the logs: {2, 0}, a caret behind two units, becomes "2+0".
std::string rangeText(tk::Range r) { return std::to_string(r.location) + "+" + std::to_string(r.length); }

// A field that logs its hooks with the text and selection they see, and can refuse.
struct LoggingField : tk::TextField {
    // Entries look like "change:x日@2+0": the hook, the text it saw and the selection at that
    // moment.
    std::vector<std::string> log;
    bool allowBegin = true, allowEnd = true;
    tk::TextEditor* begunWith = nullptr;

    bool textShouldBeginEditing(tk::TextEditor& editor) override {
        // The editor is remembered only to compare its address with currentEditor() later. It
        // belongs to the editing session and must not be used after that ends.
        begunWith = &editor;
        log.push_back("begin:" + editor.string());
        return allowBegin;
    }
    bool textShouldEndEditing(tk::TextEditor&) override {
        log.push_back("end");
        return allowEnd;
    }
    void textDidChange(const tk::Notification& n) override {
        EXPECT_EQ(n.name, tk::kControlTextDidChangeNotification);
        EXPECT_EQ(n.object, this);
        // Text and caret must already be up to date when this hook runs. currentEditor() is used
        // without a check, since the hook runs only while a session is open.
        log.push_back("change:" + stringValue() + "@" + rangeText(currentEditor()->selectedRange()));
    }
};

// A field that holds at most three UTF-16 units: a longer change puts the last accepted text
// back with the caret where it was, as restricted fields do.
struct ThreeUnitField : tk::TextField {
    // The last text within the limit. It starts empty and is renewed by each accepted change, so
    // text set by the program before the first change would not be known here.
    std::string accepted;
    void textDidChange(const tk::Notification&) override {
        const auto units = tk::toUtf16(stringValue()).size();
        if (units <= 3) {
            accepted = stringValue();
            return;
        }
        // The caret has to be read before setStringValue(), which moves it to the end of the new
        // text.
        const auto caret = currentEditor()->selectedRange().location;
        // How many units the refused change added. Typing "d" behind "abc" gives 4 - 3 = 1, so the
        // caret goes from 4 back to 3. Pasting "xyz" before "a" gives 4 - 1 = 3, so it goes from 3
        // back to 0.
        const auto grown = units - tk::toUtf16(accepted).size();
        setStringValue(accepted);
        currentEditor()->setSelectedRange({caret - grown, 0});
    }
};

TEST(TextField, TypingRunsTheHooksPerCharacterInUtf16Units) {
    LoggingField field;
    field.setStringValue("x");
    ASSERT_TRUE(field.userType("日😀a"));
    // One begin, then one change for each character. The caret counts UTF-16 units: "x" and 日 take
    // one each and the emoji two, so it moves through 2, 4 and 5.
    EXPECT_EQ(field.log, (std::vector<std::string>{"begin:x", "change:x日@2+0", "change:x日😀@4+0", "change:x日😀a@5+0"}));
    EXPECT_EQ(field.currentEditor(), field.begunWith) << "the hook saw the session's editor";
    field.log.clear();
    EXPECT_TRUE(field.userEndEditing());
    // An accepted end closes the session, and the editor is gone with it.
    EXPECT_EQ(field.currentEditor(), nullptr);
    EXPECT_EQ(field.log, std::vector<std::string>{"end"});
}

TEST(TextField, PasteReplacesTheSelectionAsOneChange) {
    LoggingField field;
    field.setStringValue("abcdef");
    ASSERT_TRUE(field.userSetCaret({1, 3}));
    ASSERT_TRUE(field.userPaste("XY"));
    // The range {1, 3} covers "bcd". Two pasted characters take its place in a single change,
    // which leaves the caret at 1 + 2 = 3.
    EXPECT_EQ(field.log, (std::vector<std::string>{"begin:abcdef", "change:aXYef@3+0"}));
}

TEST(TextField, RefusedBeginLeavesTheFieldAlone) {
    LoggingField field;
    field.allowBegin = false;
    EXPECT_FALSE(field.userType("a"));
    EXPECT_FALSE(field.userPaste("a"));
    EXPECT_EQ(field.stringValue(), "");
    EXPECT_EQ(field.currentEditor(), nullptr);
    // A refused begin opens no session, so the second attempt has to ask again.
    EXPECT_EQ(field.log, (std::vector<std::string>{"begin:", "begin:"}));
}

TEST(TextField, RefusedEndKeepsEditingAndSendsNothing) {
    LoggingField field;
    int actions = 0;
    field.setAction([&](tk::Control&) { ++actions; });
    // Typing opens the session but sends no action; that happens when editing ends.
    field.userType("a");
    field.allowEnd = false;
    EXPECT_FALSE(field.userEndEditing());
    EXPECT_NE(field.currentEditor(), nullptr);
    EXPECT_EQ(actions, 0);
    field.allowEnd = true;
    EXPECT_TRUE(field.userEndEditing());
    EXPECT_EQ(actions, 1);
}

TEST(TextField, DisablingEndsTheSessionWithoutHooks) {
    LoggingField field;
    field.userType("a");
    field.log.clear();
    // The session ends without textShouldEndEditing() being asked, so a field cannot veto being
    // disabled. What was typed before stays.
    field.setEnabled(false);
    EXPECT_EQ(field.currentEditor(), nullptr);
    EXPECT_TRUE(field.log.empty());
    EXPECT_FALSE(field.userType("b"));
    EXPECT_EQ(field.stringValue(), "a");
}

TEST(TextField, ProgramTextWhileEditingPutsTheCaretAtTheEnd) {
    LoggingField field;
    field.userType("abc");
    field.userSetCaret({1, 0});
    field.setStringValue("日本");
    // The caret stood at 1. Text set by the program moves it behind the new text, which is two
    // UTF-16 units long although it takes six bytes in UTF-8.
    EXPECT_EQ(field.currentEditor()->selectedRange(), (tk::Range{2, 0}));
    EXPECT_EQ(field.currentEditor()->string(), "日本");
}

TEST(TextField, CaretIsClampedToTheText) {
    LoggingField field;
    field.setStringValue("abc");
    // A location past the end is pulled back to 3, which leaves no room for a length. For {1, 9}
    // the location is fine and the length shrinks to 3 - 1 = 2.
    field.userSetCaret({7, 2});
    EXPECT_EQ(field.currentEditor()->selectedRange(), (tk::Range{3, 0}));
    field.userSetCaret({1, 9});
    EXPECT_EQ(field.currentEditor()->selectedRange(), (tk::Range{1, 2}));
}

TEST(TextField, DeleteBackwardTakesAWholeCharacterOrTheSelection) {
    LoggingField field;
    field.setStringValue("a😀b");
    field.userSetCaret({3, 0});  // behind the pair
    // The emoji fills units 1 and 2. Removing only the unit before the caret would leave half a
    // surrogate pair, so both go.
    ASSERT_TRUE(field.userDeleteBackward());
    EXPECT_EQ(field.stringValue(), "ab");
    // With a selection, one delete removes all of it and nothing in front of it.
    field.userSetCaret({0, 2});
    field.userDeleteBackward();
    EXPECT_EQ(field.stringValue(), "");
    field.log.clear();
    // The call still reports success, because editing is possible. Only the change hook stays
    // silent.
    EXPECT_TRUE(field.userDeleteBackward());
    EXPECT_TRUE(field.log.empty()) << "nothing before the caret: no change";
}

TEST(TextField, HookCanUndoAChangeAndRestoreTheCaret) {
    ThreeUnitField typed;
    // "d" makes four units, so the hook puts "abc" back before "e" is typed, and "e" meets the
    // same fate.
    typed.userType("abcde");
    EXPECT_EQ(typed.stringValue(), "abc") << "typing stops at the limit, character by character";
    EXPECT_EQ(typed.currentEditor()->selectedRange(), (tk::Range{3, 0}));

    ThreeUnitField pasted;
    pasted.userType("a");
    pasted.userSetCaret({0, 0});
    // With the caret at the front the paste makes "xyza", four units in a single change, so the
    // hook can only undo it as a whole.
    pasted.userPaste("xyz");
    EXPECT_EQ(pasted.stringValue(), "a") << "a paste over the limit is refused whole";
    EXPECT_EQ(pasted.currentEditor()->selectedRange(), (tk::Range{0, 0})) << "caret back where it was";
}

TEST(TextField, MalformedTextBecomesReplacementCharacters) {
    tk::TextField field;
    // The literal is split because "b" is a hex digit and would otherwise become part of the
    // escape. EF BF BD below is U+FFFD, the replacement character, in UTF-8.
    field.setStringValue("a\xff" "b");
    EXPECT_EQ(field.stringValue(), "a\xEF\xBF\xBD" "b");
    // C3 opens a two-byte sequence that never ends, so typed text is repaired in the same way as
    // text set by the program.
    field.userType("\xc3");
    EXPECT_EQ(field.stringValue(), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

// One conversion: the UTF-8 bytes, the UTF-16 units expected from them and the reason printed on
// failure.
struct Utf16Case {
    const char* utf8;
    std::u16string utf16;
    const char* why;
};

TEST(Utf16, FromUtf8) {
    const Utf16Case cases[] = {
        {"", u"", "empty"},
        {"abc", u"abc", "ASCII"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", u"\u65E5\u672C", "BMP"},
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00", "outside the BMP: a surrogate pair"},
        {"\xFF", u"\xFFFD", "no lead byte"},
        {"\xC0\xAF", u"\xFFFD\xFFFD", "overlong"},
        {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD", "an encoded surrogate"},
        {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD", "beyond U+10FFFF"},
        {"\xE6\x97", u"\xFFFD\xFFFD", "cut off"},
        {"a\x80" "b", u"a\xFFFD" "b", "stray continuation"},
    };
    for (const auto& c : cases) EXPECT_EQ(tk::toUtf16(c.utf8), c.utf16) << c.why;
}

TEST(Utf16, ToUtf8) {
    // The two halves must be joined into one code point of four bytes, not encoded separately.
    EXPECT_EQ(tk::toUtf8(u"\xD83D\xDE00" "a"), "\xF0\x9F\x98\x80" "a");
    EXPECT_EQ(tk::toUtf8(u"\xD83D"), "\xEF\xBF\xBD") << "lone high surrogate at the end";
    // A low surrogate with nothing before it and a high one followed by "x" are each replaced on
    // their own, and the "x" survives.
    EXPECT_EQ(tk::toUtf8(u"\xDE00\xD83D" "x"), "\xEF\xBF\xBD\xEF\xBF\xBD" "x") << "pair in the wrong order";
    EXPECT_EQ(tk::toUtf8(u"\u00E9\u65E5"), "\xC3\xA9\xE6\x97\xA5");
}

}  // namespace
