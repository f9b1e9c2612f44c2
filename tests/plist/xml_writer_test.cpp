// Tests of the property-list writer: the exact layout of a document, how each scalar is
// spelled, base64 lines, and that everything written reads back unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <type_traits>

#include "plist/xml_reader.h"
#include "plist/xml_writer.h"
#include "plist_test_support.h"

namespace plist {
namespace {

using test::array;
using test::bytes;
using test::dict;

// The one line of writeXml(v) that holds the element of a root scalar `v`.
std::string rootLine(const Value& v) {
    // `value()` needs a document, so `v` must be something the writer accepts; refused text is
    // tested through the error argument instead.
    const std::string doc = writeXml(v).value();
    // 22 is the length of the searched text with its newline, which makes `start` the first
    // character after the plist line. The result ends before the next newline, so a root
    // dictionary yields only its opening tag.
    const auto start = doc.find("<plist version=\"1.0\">\n") + 22;
    return doc.substr(start, doc.find('\n', start) - start);
}

// The comparison is byte for byte, so the fixture fixes the tabs, the line breaks and the order of
// the entries too. The keys are listed here in descending order.
TEST(XmlWriter, LaysOutDocumentsLikeThePlatformWriter) {
    const Value v = dict({
        {"True", Value(true)},
        {"String", Value("a & b <c> \"d\" 'e'")},
        {"Real", Value(0.5)},
        {"Integer", Value(-42)},
        {"False", Value(false)},
        {"Empty", Value("")},
        {"Date", Value(Date{730907107})},
        {"Data", bytes({0, 1, 2, 3, 4, 5})},
        {"Array", array({Value(1), Value("two"), array({}), dict({})})},
    });
    const std::string fixture = test::fileContents(TQ46_TEST_FIXTURES "/all_types.plist");
    // Stops here when the fixture yields no text, so that the cause is not buried in a long
    // difference between two documents.
    ASSERT_FALSE(fixture.empty());
    EXPECT_EQ(writeXml(v), fixture);
    // The other direction: the same fixture must parse to the value it was compared with, so
    // reader and writer are held to one layout.
    EXPECT_EQ(parseXml(fixture), v);
}

TEST(XmlWriter, EscapesOnlyAmpersandAndAngleBrackets) {
    // Quotes stay as they are, because they need no escape in element text. Text that already
    // looks like an entity is escaped again, so `&amp;` becomes `&amp;amp;` and reads back as five
    // characters. The literals are split before `e` because a hex escape takes in every hex digit
    // that follows it.
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"a&b", "<string>a&amp;b</string>"},
        {"<tag>", "<string>&lt;tag&gt;</string>"},
        {"]]>", "<string>]]&gt;</string>"},
        {"\"quoted\" 'single'", "<string>\"quoted\" 'single'</string>"},
        {"&amp;", "<string>&amp;amp;</string>"},
        {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", "<string>Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC</string>"},
    };
    for (const auto& c : cases) EXPECT_EQ(rootLine(Value(c.text)), c.line) << c.text;
    // `rootLine` shows only the opening tag of a dictionary, so the escaped key is looked for in
    // the whole document, one tab deep.
    EXPECT_EQ(rootLine(dict({{"a<b", Value(1)}})), "<dict>");
    EXPECT_NE(writeXml(dict({{"a<b", Value(1)}})).value().find("\t<key>a&lt;b</key>\n"), std::string::npos);
}

// 17 significant digits are enough to get any double back exactly. The price is spellings such as
// 0.10000000000000001 for 0.1, while trailing zeros go: 1.0 is written as 1. Zero is the exception
// with its decimal point, and it keeps its sign.
TEST(XmlWriter, SpellsRealsWith17SignificantDigits) {
    const struct {
        double value;
        const char* line;
    } cases[] = {
        {0.5, "<real>0.5</real>"},
        {1.0, "<real>1</real>"},
        {-2.25, "<real>-2.25</real>"},
        {0.1, "<real>0.10000000000000001</real>"},
        {1.0 / 3, "<real>0.33333333333333331</real>"},
        {1e300, "<real>1.0000000000000001e+300</real>"},
        {5e-324, "<real>4.9406564584124654e-324</real>"},
        {0.0, "<real>0.0</real>"},
        {-0.0, "<real>-0.0</real>"},
        {std::numeric_limits<double>::infinity(), "<real>+infinity</real>"},
        {-std::numeric_limits<double>::infinity(), "<real>-infinity</real>"},
        {std::numeric_limits<double>::quiet_NaN(), "<real>nan</real>"},
    };
    // The texts are compared, not the numbers, so NaN can be checked although it equals nothing,
    // and -0.0 is told apart from 0.0.
    for (const auto& c : cases) EXPECT_EQ(rootLine(Value(c.value)), c.line) << c.value;
}

// Dates count seconds from the start of 2001. -0.5 must be floored to -1, giving 23:59:59 of the
// day before; cutting off the fraction would give the reference date itself. 3129235200 is 36218
// days: 99 years with 24 leap days make 36159, and 59 more lead to 1 March, since 2100 has no 29
// February. Values of 1e300 fit no 64-bit integer, so they have to be limited before any
// conversion.
TEST(XmlWriter, SpellsDatesInWholeSecondsUtc) {
    const struct {
        double seconds;
        const char* line;
        const char* why;
    } cases[] = {
        {0, "<date>2001-01-01T00:00:00Z</date>", "the reference date"},
        {730907107.75, "<date>2024-02-29T13:45:07Z</date>", "fraction dropped"},
        {-0.5, "<date>2000-12-31T23:59:59Z</date>", "rounded down before the reference date"},
        {-978307200, "<date>1970-01-01T00:00:00Z</date>", "1970"},
        {3129235200, "<date>2100-03-01T00:00:00Z</date>", "after the common year 2100"},
        {252423993599, "<date>9999-12-31T23:59:59Z</date>", "the last second a date text holds"},
        {1e300, "<date>9999-12-31T23:59:59Z</date>", "beyond year 9999: the last date"},
        {-1e300, "<date>0000-01-01T00:00:00Z</date>", "before year 0: the first date"},
        {std::numeric_limits<double>::quiet_NaN(), "<date>2001-01-01T00:00:00Z</date>", "NaN: the reference date"},
    };
    for (const auto& c : cases) EXPECT_EQ(rootLine(Value(Date{c.seconds})), c.line) << c.why;
}

TEST(XmlWriter, WritesDataInIndentedBase64Lines) {
    // 100 bytes are 136 base64 digits; a line holds 76 columns less 8 per tab of indentation,
    // and no less than 12.
    const struct {
        int depth;
        // Depth 3 leaves 76 - 24 = 52 columns and depth 8 leaves 76 - 64 = 12. Depth 10 would come
        // to -4, which is where the minimum takes over.
        std::size_t lineLength;
    } cases[] = {{0, 76}, {1, 68}, {3, 52}, {8, 12}, {10, 12}};
    std::vector<std::uint8_t> hundred(100);
    for (std::size_t i = 0; i < hundred.size(); ++i) hundred[i] = static_cast<std::uint8_t>(i * 7);
    for (const auto& c : cases) {
        Value v = bytes(hundred);
        // Each array put around the data moves it one level down, so the data tag ends up behind
        // `depth` tabs.
        for (int i = 0; i < c.depth; ++i) v = array({v});
        const std::string doc = writeXml(v).value();
        const std::string tabs(static_cast<std::size_t>(c.depth), '\t');
        const auto open = doc.find(tabs + "<data>\n");
        const auto close = doc.find(tabs + "</data>\n");
        ASSERT_NE(open, std::string::npos) << c.depth;
        ASSERT_NE(close, std::string::npos) << c.depth;
        // 7 is the length of the opening tag with its newline. The cut runs up to the tabs before
        // the closing tag, which leaves just the digit lines.
        std::istringstream lines(doc.substr(open + tabs.size() + 7, close - open - tabs.size() - 7));
        std::string joined;
        for (std::string line; std::getline(lines, line);) {
            // Must stop the test on failure: `substr` below throws when a line is shorter than its
            // indentation.
            ASSERT_EQ(line.substr(0, tabs.size()), tabs) << c.depth;
            const std::string digits = line.substr(tabs.size());
            EXPECT_LE(digits.size(), c.lineLength) << c.depth;
            EXPECT_EQ(digits.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                      std::string::npos);
            joined += digits;
        }
        EXPECT_EQ(joined.size(), 136u) << c.depth;
        EXPECT_EQ(joined.substr(0, c.lineLength).size(), c.lineLength) << "first line is full";
        // The reader has to skip the tabs and line breaks between the digits to get the same 100
        // bytes.
        EXPECT_EQ(parseXml(doc), v) << c.depth;
    }
    EXPECT_NE(writeXml(bytes({})).value().find("<data>\n</data>\n"), std::string::npos) << "empty data";
}

TEST(XmlWriter, EverythingWrittenReadsBackUnchanged) {
    std::vector<std::uint8_t> all(256);
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i);
    // Carriage returns are here because a conforming XML parser turns a raw one into a line feed.
    // One, two and 256 bytes cover both lengths of base64 padding, and the text that looks like a
    // CDATA section must come back as plain characters.
    const Value cases[] = {
        Value("plain"),
        Value(""),
        Value("  spaces  "),
        Value("line\r\nends\rand\ttabs\n"),
        Value("\x7F \xEF\xBF\xBD \xEE\x80\x80 \xF4\x8F\xBF\xBF"),  // the edges of what XML 1.0 allows
        Value("<![CDATA[x]]> & &amp; <"),
        Value("\xF0\x9F\x8E\xA8 \xE6\x97\xA5\xE6\x9C\xAC"),
        Value(0),
        Value(std::int64_t{INT64_MAX}),
        Value(std::int64_t{INT64_MIN}),
        Value(MalformedInteger{"12 < 13 & abc"}),
        Value(0.1),
        Value(-0.0),
        Value(5e-324),
        Value(1.7976931348623157e308),
        Value(std::numeric_limits<double>::infinity()),
        Value(std::numeric_limits<double>::quiet_NaN()),
        Value(true),
        Value(false),
        Value(Date{-63113904000}),
        Value(Date{730907107}),
        bytes({}),
        bytes({0xFF}),
        bytes({0xFF, 0xFE}),
        bytes(all),
        array({}),
        dict({}),
        dict({{"", Value("empty key")}, {"\xC3\xA4", Value(1)}, {"Z", Value(2)}, {"a", Value(3)}}),
        dict({{"RGB", dict({{"iNum", Value(2)}, {"FileName", dict({{"FileName0000", Value("PROF0000.ICC")}})}})},
              {"list", array({bytes(all), array({dict({{"deep", Value(true)}})}), Value(Date{1})})}}),
    };
    for (const auto& v : cases) {
        const std::string doc = writeXml(v).value();
        std::string error;
        const auto back = parseXml(doc, &error);
        ASSERT_TRUE(back) << error << "\n" << doc;
        // For the NaN case this holds only if `Value` counts two NaNs as equal, unlike the
        // comparison of doubles.
        EXPECT_EQ(*back, v) << doc;
        // Writing again catches what equality may miss: a zero that lost its sign equals -0.0 as a
        // double but is spelled differently.
        EXPECT_EQ(writeXml(*back), doc);
        EXPECT_EQ(doc.back(), '\n');
    }
}

TEST(XmlWriter, RefusesTextThatNoXmlDocumentMayHold) {
    // The reason names the first offending character: a code point if the bytes decode but XML
    // excludes the result, the raw byte if they do not decode. An encoded surrogate counts as
    // undecodable. The text with NUL needs its length given, since a C string would end at the
    // NUL.
    const struct {
        std::string text;
        const char* reason;
        const char* why;
    } cases[] = {
        {"\x01\x1F" " control bytes", "U+0001", "C0 control characters"},
        {"A\x01\x1b" "B", "U+0001", "a printer's profile name with an escape sequence"},
        {std::string("a\0b", 3), "U+0000", "NUL"},
        {"\xFF invalid UTF-8 \xC3", "byte 0xFF", "bytes that are no UTF-8"},
        {"cut off \xC3", "byte 0xC3", "a sequence cut off"},
        {"\xED\xA0\x80", "byte 0xED", "an encoded surrogate"},
        {"\xEF\xBF\xBE", "U+FFFE", "a noncharacter XML excludes"},
        {"\xEF\xBF\xBF", "U+FFFF", "a noncharacter XML excludes"},
    };
    for (const auto& c : cases) {
        // The text as a value, as a key, deep inside, and as the text of an unreadable integer.
        const Value places[] = {Value(c.text), dict({{c.text, Value(1)}}),
                                dict({{"ok", array({Value("fine"), dict({{"x", Value(c.text)}})})}}),
                                Value(MalformedInteger{c.text})};
        for (const auto& v : places) {
            std::string error;
            EXPECT_FALSE(writeXml(v, &error)) << c.why;
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.why << ": " << error;
        }
    }
}

// A pointer is no value: it would silently become the Boolean true.
static_assert(!std::is_constructible_v<Value, const std::string*>);
static_assert(!std::is_constructible_v<Value, const Value*>);
// `char*` is not exactly `const char*`, so a ban on pointers could easily catch it as well.
static_assert(std::is_constructible_v<Value, char*>, "C strings are still strings");

}  // namespace
}  // namespace plist
