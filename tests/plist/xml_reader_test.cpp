// Tests of the property-list reader: what it accepts, the values it builds, the bounds it
// keeps on hostile input, and the inputs it refuses.
#include <gtest/gtest.h>

#include <string>

#include "plist/xml_reader.h"
#include "plist/xml_writer.h"
#include "plist_test_support.h"

namespace plist {
namespace {

using test::array;
using test::bytes;
using test::dict;
using test::document;

// `body` parsed as the root of a document; fails the test when it is refused.
Value parseBody(std::string_view body) {
    // The check is an EXPECT because an ASSERT cannot return from a function with a result. A
    // refused body gives a default Value, so a table of cases runs on to its end.
    std::string error;
    auto v = parseXml(document(body), &error);
    EXPECT_TRUE(v) << error << "\n" << body;
    return v ? *v : Value();
}

struct ValueCase {
    const char* body;
    Value expected;
    const char* why;
};

// Several rows pin choices a maintainer might undo. XML's own rules would turn CRLF into a single
// line feed, but here both characters stay. The NaN row needs a Value comparison that takes two
// NaNs as equal, unlike plain doubles. The leap day is 8459 days after the reference date, or
// 730857600 seconds, plus 49507 seconds for 13:45:07, which makes 730907107.
TEST(XmlReader, ReadsEveryType) {
    const ValueCase cases[] = {
        {"<string>Farbe</string>", Value("Farbe"), "string"},
        {"<string></string>", Value(""), "empty string"},
        {"<string/>", Value(""), "empty-element string"},
        {"<string> </string>", Value(" "), "a string of one space keeps it"},
        {"<string>\n\t</string>", Value("\n\t"), "a string of white space keeps it"},
        {"<string>a\r\nb</string>", Value("a\r\nb"), "line ends inside a string are kept as written"},
        {"<string>&amp;&lt;&gt;&quot;&apos;&#233;&#x20AC;</string>", Value("&<>\"'\xC3\xA9\xE2\x82\xAC"),
         "entity and character references"},
        {"<string><![CDATA[a<b&c]]></string>", Value("a<b&c"), "CDATA section"},
        {"<string>a<!-- note -->b<![CDATA[<c>]]></string>", Value("ab<c>"), "pieces around a comment are joined"},
        {"<string> <![CDATA[x]]> <!-- c --> </string>", Value(" x  "), "white space beside CDATA and comments"},
        {"<string>\xFF\xFEname</string>", Value("\xFF\xFEname"), "invalid UTF-8 is kept byte for byte"},
        {"<integer>42</integer>", Value(42), "integer"},
        {"<integer>-42</integer>", Value(-42), "negative integers are kept"},
        {"<real>0.5</real>", Value(0.5), "real"},
        {"<real>-1.5e3</real>", Value(-1500.0), "real with exponent"},
        {"<real>+infinity</real>", Value(std::numeric_limits<double>::infinity()), "infinity as written"},
        {"<real>-infinity</real>", Value(-std::numeric_limits<double>::infinity()), "negative infinity"},
        {"<real>nan</real>", Value(std::numeric_limits<double>::quiet_NaN()), "NaN"},
        {"<real>\n 2 \n</real>", Value(2.0), "white space around a real"},
        {"<true/>", Value(true), "true"},
        {"<false></false>", Value(false), "false, open and close tag"},
        {"<date>2001-01-01T00:00:00Z</date>", Value(Date{0}), "the reference date"},
        {"<date>2024-02-29T13:45:07Z</date>", Value(Date{730907107}), "a leap day"},
        {"<date>1970-01-01T00:00:00Z</date>", Value(Date{-978307200}), "before the reference date"},
        {"<date>0001-01-01T00:00:00Z</date>", Value(Date{-63113904000}), "year 1"},
        {"<data>AAECAwQF</data>", bytes({0, 1, 2, 3, 4, 5}), "data"},
        {"<data>\n\tAAEC\n\tAwQF\n\t</data>", bytes({0, 1, 2, 3, 4, 5}), "data in indented lines"},
        {"<data>AA==</data>", bytes({0}), "one byte with padding"},
        {"<data>AAE</data>", bytes({0, 1}), "two bytes without padding"},
        {"<data></data>", bytes({}), "empty data"},
        {"<array/>", array({}), "empty array"},
        {"<dict>\n</dict>", dict({}), "empty dictionary with a line end inside"},
        {"<array><integer>1</integer><string>a</string><array><true/></array></array>",
         array({Value(1), Value("a"), array({Value(true)})}), "nested array"},
        {"<dict><key>b</key><integer>2</integer><key>a</key><integer>1</integer></dict>",
         dict({{"a", Value(1)}, {"b", Value(2)}}), "keys in any order"},
        {"<dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict>", dict({{"a", Value(2)}}),
         "duplicate key: the last one wins"},
        {"<dict><key> k </key><string>v</string><key></key><string>empty key</string></dict>",
         dict({{" k ", Value("v")}, {"", Value("empty key")}}), "keys keep their white space; empty key"},
        {"<dict>\n\t<!-- a comment -->\n\t<key>a</key>\n\t<!-- between key and value -->\n\t<true/>\n</dict>",
         dict({{"a", Value(true)}}), "comments between elements"},
    };
    for (const auto& c : cases) EXPECT_EQ(parseBody(c.body), c.expected) << c.why;
}

struct IntegerCase {
    const char* text;
    // The value is optional so that a row expecting 0 differs from a row expecting no integer at
    // all.
    std::optional<std::int64_t> value;  // nullopt: a MalformedInteger holding the text
    const char* why;
};

TEST(XmlReader, BlankTextReadsAlikeWithAndWithoutCommentsInTheDocument) {
    // A document without comments, CDATA or processing instructions is parsed keeping only blank
    // text that is an element's whole content; a comment after the root forces the parse that keeps
    // every piece. Both must give the same tree, or refuse alike.
    constexpr const char* kBodies[] = {
        "<string> </string>",
        "<dict>\n\t<key> </key>\n\t<string>\n\t</string>\n\t<key>\t</key>\n\t<true> </true>\n</dict>",
        "<array> <string> a </string> <integer> 7 </integer> <dict> </dict> <array>\n</array> </array>",
        "<dict>\r\n<key>k</key>\r\n<data> QUJD\n RA== </data>\r\n</dict>",
        "<string> <b/> </string>",
        "<dict> x <key>a</key><true/></dict>",
        "<array><true/> y </array>",
    };
    // The first four bodies hold blank text in places where it counts, such as inside a key, and
    // where it does not, such as between elements. The last three put an element or stray text
    // where none belongs.
    for (const char* body : kBodies) {
        const auto plain = parseXml(document(body));
        // The comment stands outside the root element, so it can change how the text is parsed but
        // not the value it describes.
        const auto general = parseXml(document(body) + "<!-- after -->\n");
        // Only agreement is checked, not which bodies are accepted. Once both results are known to
        // agree, testing one of them is enough before dereferencing both.
        ASSERT_EQ(plain.has_value(), general.has_value()) << body;
        if (plain) {
            EXPECT_TRUE(*plain == *general) << body;
        }
    }
}

// Text that is no 64-bit integer does not refuse the document; the element becomes a value that
// keeps its text. The range is uneven: 9223372036854775808 is one too large, yet the same digits
// with a minus sign fit, so a reader that parsed the magnitude as signed and then negated it would
// lose the smallest number.
TEST(XmlReader, IntegersThatDoNotFitBecomeMalformedIntegers) {
    const IntegerCase cases[] = {
        {"0", 0, "zero"},
        {"007", 7, "leading zeros"},
        {"+7", 7, "plus sign"},
        {" \n42\t", 42, "white space around"},
        {"0x1F", 31, "hex"},
        {"-0x10", -16, "negative hex"},
        {"9223372036854775807", INT64_MAX, "largest"},
        {"-9223372036854775808", INT64_MIN, "smallest"},
        {"9223372036854775808", std::nullopt, "one above the largest"},
        {"-9223372036854775809", std::nullopt, "one below the smallest"},
        {"18446744073709551616", std::nullopt, "beyond 64 bits unsigned"},
        {"abc", std::nullopt, "no digits"},
        {"", std::nullopt, "empty"},
        {"12abc", std::nullopt, "trailing letters"},
        {"1.5", std::nullopt, "a real"},
        {"+-1", std::nullopt, "two signs"},
        {"0x", std::nullopt, "hex prefix alone"},
        {"1 2", std::nullopt, "space inside"},
    };
    for (const auto& c : cases) {
        const Value v = parseBody(std::string("<integer>") + c.text + "</integer>");
        // This asks whether a number is expected, not whether it is nonzero, so the row for 0
        // takes this branch too.
        if (c.value) {
            EXPECT_EQ(v.integer(), c.value) << c.why;
        } else {
            ASSERT_NE(v.malformedInteger(), nullptr) << c.why;
            // The text must come back exactly as written, including the inner space of "1 2" and
            // the empty string.
            EXPECT_EQ(v.malformedInteger()->text, c.text) << c.why;
            EXPECT_FALSE(v.integer()) << c.why;
        }
    }
}

// A bad number costs only its own entry: the dictionary is still built, the next key reads as 4,
// and the writer can reproduce the odd text.
TEST(XmlReader, OneMalformedIntegerLosesNothingElse) {
    const Value v = parseBody(
        "<dict><key>InMenu0000</key><integer>abc</integer><key>InMenu0001</key><integer>4</integer></dict>");
    const auto& d = v.dictionary();
    ASSERT_TRUE(d);
    // The key is present and its value exists; only the conversion to a number yields nothing.
    EXPECT_FALSE(d->find("InMenu0000")->integer());
    EXPECT_EQ(d->find("InMenu0001")->integer(), 4);
    // Written back, the odd text stays as it was read.
    EXPECT_NE(writeXml(v).value().find("<integer>abc</integer>"), std::string::npos);
}

TEST(XmlReader, AcceptsWhatWritersPutAroundTheRoot) {
    const struct {
        std::string bytes;
        const char* why;
    } cases[] = {
        {"<plist version=\"1.0\"><string>x</string></plist>", "no declaration, no DOCTYPE"},
        {"\xEF\xBB\xBF" + document("<string>x</string>"), "UTF-8 byte-order mark"},
        {"<!-- before -->\n" + document("<string>x</string>") + "<!-- after -->\n", "comments outside the root"},
        {"<?xml version=\"1.0\"?>\r\n<plist>\r\n<string>x</string>\r\n</plist>\r\n", "CRLF line ends, no version"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><plist><string>\xE4x</string></plist>",
         "Latin-1 document: the text arrives as UTF-8"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto v = parseXml(c.bytes, &error);
        ASSERT_TRUE(v) << c.why << ": " << error;
        // The expected text is chosen by looking for "Latin-1" in the description, so rewording
        // that row changes what the test expects. The single byte E4 of the document must arrive
        // as the two UTF-8 bytes C3 A4.
        const std::string expected = std::string(c.why).find("Latin-1") != std::string::npos ? "\xC3\xA4x" : "x";
        // A root that is no string is compared as "?", which matches neither expected text, so it
        // is reported as a failure and not dereferenced.
        EXPECT_EQ(v->string() ? *v->string() : "?", expected) << c.why;
    }
}

TEST(XmlReader, ReadsUtf16Documents) {
    const std::string ascii = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><plist><string>x</string></plist>";
    // FF FE is the byte-order mark of little-endian UTF-16. Each ASCII character then becomes its
    // own byte followed by a zero byte, so "<" is written as 3C 00.
    std::string utf16 = "\xFF\xFE";
    for (char c : ascii) {
        utf16 += c;
        utf16 += '\0';
    }
    // The string carries its length, so the zero bytes inside it do not cut the input short.
    const auto v = parseXml(utf16);
    ASSERT_TRUE(v);
    EXPECT_EQ(*v, Value("x"));
}

// The input is a std::string, not a C string, because one case contains NUL bytes that must reach
// the reader.
struct MalformedCase {
    std::string bytes;
    const char* why;
};

// The start of a binary property list: {"a": "b"}.
constexpr char kBinaryPlist[] = "bplist00\xD1\x01\x02QaQb\x08\x0B\x0D\0\0\0\0\0\0\x01\x01";

TEST(XmlReader, RefusesMalformedDocuments) {
    // This document is valid as a whole, so its shortened copies fail only for what is cut off.
    // Dropping the last three characters removes "t>" and the newline and leaves "</plis" at the
    // end.
    const std::string full = document("<dict><key>a</key><string>b</string></dict>");
    // The rows go from the outside inwards: damaged or foreign input first, then a wrong number of
    // roots or values, then elements and text in wrong places, then bad contents of single
    // elements. Unlike a malformed integer, a malformed real, date or data element refuses the
    // whole document. A date must have the full fixed form with two-digit fields and a Z, and must
    // name a real day, so 2023-02-29 fails while 2024-02-29 is accepted elsewhere.
    const MalformedCase cases[] = {
        {"", "empty input"},
        {"   \n", "white space only"},
        {full.substr(0, full.size() / 2), "truncated"},
        {full.substr(0, full.size() - 3), "truncated in the closing tag"},
        {std::string(kBinaryPlist, sizeof kBinaryPlist - 1), "binary property list"},
        {"<html><body>hi</body></html>", "XML that is no property list"},
        {"<dict><key>a</key><string>b</string></dict>", "a root without <plist>"},
        {"<plist/>", "no value inside <plist>"},
        {document("<string>a</string><string>b</string>"), "two values inside <plist>"},
        {document("<string>a</string>") + "<plist><string>b</string></plist>", "two roots"},
        {document("stray <string>a</string>"), "text beside the root value"},
        {document("<dict><key>a</key></dict>"), "key without a value at the end"},
        {document("<dict><key>a</key><key>b</key><string>v</string></dict>"), "key followed by a key"},
        {document("<dict><string>v</string></dict>"), "value without a key"},
        {document("<dict>text<key>a</key><true/></dict>"), "text inside a dictionary"},
        {document("<array><key>a</key></array>"), "key inside an array"},
        {document("<key>a</key>"), "key as the root"},
        {document("<str>a</str>"), "unknown element"},
        {document("<array><null/></array>"), "unknown element inside an array"},
        {document("<string>a<b/></string>"), "element inside a string"},
        {document("<key><b/></key>"), "element inside a key"},
        {document("<true>yes</true>"), "text inside <true>"},
        {document("<real>abc</real>"), "real that is no number"},
        {document("<real>1e999</real>"), "real beyond the double range"},
        {document("<real></real>"), "empty real"},
        {document("<data>@@@@</data>"), "bad base64 characters"},
        {document("<data>A</data>"), "base64 with a lone digit"},
        {document("<data>AB=C</data>"), "base64 digits after padding"},
        {document("<data>A===</data>"), "base64 with too much padding"},
        {document("<date>2024-02-30T00:00:00Z</date>"), "date of a day that does not exist"},
        {document("<date>2023-02-29T00:00:00Z</date>"), "leap day of a common year"},
        {document("<date>2024-01-01T24:00:00Z</date>"), "hour 24"},
        {document("<date>2024-01-01T00:00:00</date>"), "date without Z"},
        {document("<date>2024-01-01T00:00:00.5Z</date>"), "date with a fraction"},
        {document("<date>2024-1-01T00:00:00Z</date>"), "month of one digit"},
        {document("<date></date>"), "empty date"},
        {document("<string>a</strin>"), "mismatched closing tag"},
        {document("<string>a</string>") + "<", "a lone '<' after the document"},
    };
    for (const auto& c : cases) {
        // A new string for each case makes sure that the message checked below comes from this
        // refusal and not from an earlier one.
        std::string error;
        EXPECT_FALSE(parseXml(c.bytes, &error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
}

// `levels` arrays inside each other, the innermost holding one string.
std::string nestedArrays(int levels) {
    // For two levels the body is <array><array><string>deep</string></array></array>. The string
    // and the surrounding plist element are not counted as levels.
    std::string body;
    for (int i = 0; i < levels; ++i) body += "<array>";
    body += "<string>deep</string>";
    for (int i = 0; i < levels; ++i) body += "</array>";
    return document(body);
}

TEST(XmlReader, NestingIsBoundedAt64Containers) {
    // The deepest accepted document has exactly kMaxXmlDepth arrays, so the bound is inclusive;
    // one array more is refused below.
    const auto deepest = parseXml(nestedArrays(kMaxXmlDepth));
    ASSERT_TRUE(deepest);
    const Value* v = &*deepest;
    int levels = 0;
    // Each array holds exactly one item, so front() exists at every step, and the walk ends at the
    // string.
    for (; v->isArray(); v = &v->array()->front()) ++levels;
    // The number is written out here, not taken from the constant, so changing kMaxXmlDepth fails
    // this test and draws attention to the error text that names 64.
    EXPECT_EQ(levels, 64);
    EXPECT_EQ(*v, Value("deep"));

    std::string error;
    EXPECT_FALSE(parseXml(nestedArrays(kMaxXmlDepth + 1), &error));
    EXPECT_NE(error.find("deeper than 64"), std::string::npos) << error;

    // A hostile document nested a hundred thousand levels deep is refused, not a stack overflow.
    EXPECT_FALSE(parseXml(nestedArrays(100000)));
}

TEST(XmlReader, InputIsBoundedAt16MiB) {
    // A valid document padded with white space to exactly the bound is read; one byte more is refused.
    std::string doc = document("<string>x</string>");
    // The padding goes just before the final newline, after the closing tag, so it lies outside
    // the root and leaves the value unchanged. The count is computed from the size before the
    // insertion, so the total is exactly kMaxXmlBytes; the document must start out smaller than
    // that, as the subtraction is unsigned.
    doc.insert(doc.size() - 1, kMaxXmlBytes - doc.size(), ' ');
    ASSERT_EQ(doc.size(), kMaxXmlBytes);
    EXPECT_TRUE(parseXml(doc));
    // One more space after the newline would still be valid XML, so only the size can be the
    // reason for the refusal.
    doc += ' ';
    std::string error;
    EXPECT_FALSE(parseXml(doc, &error));
    // The message must name the bound in MiB, so raising kMaxXmlBytes means changing that text and
    // this check together.
    EXPECT_NE(error.find("16 MiB"), std::string::npos) << error;
}

TEST(XmlReader, ErrorsSayWhereAndWhat) {
    std::string error;
    // The dictionary ends right after its only key, so the fault is a missing value, and the
    // message is expected to name the key concerned.
    const std::string doc = document("<dict><key>FileName0003</key></dict>");
    EXPECT_FALSE(parseXml(doc, &error));
    EXPECT_NE(error.find("FileName0003"), std::string::npos) << error;
    // The position belongs to the key without a value, not to the end of the dictionary where the
    // lack is noticed. It is one more than the zero-based offset of the "<" that opens the key
    // element, and it counts from the start of the whole document, including the declaration and
    // DOCTYPE lines.
    EXPECT_NE(error.find("byte " + std::to_string(doc.find("<key>") + 1)), std::string::npos) << error;
}

}  // namespace
}  // namespace plist
