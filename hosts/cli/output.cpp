// JSON writing with UTF-8 repair, terminal-safe text, and property-list trees for both outputs.
#include "output.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "plist/utf8.h"

namespace cli {

namespace {

// Renders values in two forms that share the UTF-8 decoder and the date text. JsonWriter streams
// straight to its output and keeps one flag per open bracket, from which beforeItem() derives
// commas and line breaks; callers must balance begin and end calls and follow each key with one
// value. For people, printTree() walks containers and hands the leaves to scalarText(), which
// passes strings through printable(). The control test used there covers the codes below 0x20, DEL
// and the range 0x80 to 0x9F.
bool isControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

std::string jsonQuoted(std::string_view text) {
    std::string out = "\"";
    // The loop has no increment of its own: decodeUtf8 moves `i` past what it read, also when it
    // reports kNoCharacter.
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = plist::decodeUtf8(text, i);
        if (cp == plist::kNoCharacter) cp = 0xFFFD;
        if (cp == '"' || cp == '\\') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(cp));
            out += escape;
        } else {
            plist::appendUtf8(out, cp);
        }
    }
    return out + "\"";
}

// Seconds since 2001-01-01 UTC as an ISO 8601 time in UTC.
std::string isoDate(const plist::Date& date) {
    constexpr double kReferenceDate = 978307200.0;  // 2001-01-01T00:00:00Z in Unix time
    // Rounding down matters before 1970, where the sum is negative: -0.5 becomes -1 and gives
    // 1969-12-31T23:59:59Z, while a plain cast would give 0.
    double unix = std::floor(date.seconds + kReferenceDate);
    // Written as a negated comparison so that NaN is caught too. It has to precede the cast, which
    // is undefined for values time_t cannot hold.
    if (!(std::fabs(unix) < 1e15)) return "invalid date";
    std::time_t t = static_cast<std::time_t>(unix);
    std::tm tm{};
    char text[64];
    if (!gmtime_r(&t, &tm) || std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm) == 0) return "invalid date";
    return text;
}

std::string base64(const std::vector<std::uint8_t>& bytes) {
    constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Up to three bytes fill a 24-bit group that is read out as four 6-bit digits, with '='
        // for digits that no byte reaches. The single byte 0x4D gives 0x4D0000, digits 19 and 16,
        // so "TQ==".
        unsigned n = bytes[i] << 16;
        if (i + 1 < bytes.size()) n |= bytes[i + 1] << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

// A scalar value as one line of text for a person.
std::string scalarText(const plist::Value& v) {
    switch (v.type()) {
        case plist::Type::String: return printable(*v.string());
        case plist::Type::Integer: return std::to_string(*v.integer());
        case plist::Type::MalformedInteger: return printable(v.malformedInteger()->text) + " (malformed integer)";
        case plist::Type::Real: {
            char text[32];
            // Six significant digits are enough for reading; the JSON form keeps full precision.
            std::snprintf(text, sizeof text, "%g", *v.real());
            return text;
        }
        case plist::Type::Boolean: return *v.boolean() ? "true" : "false";
        case plist::Type::Date: return isoDate(*v.date());
        case plist::Type::Data: return "<" + std::to_string(v.data()->bytes.size()) + " bytes>";
        case plist::Type::Array:
        // Containers yield an empty text; printTree() handles them before it calls this.
        case plist::Type::Dictionary: break;
    }
    return {};
}

}  // namespace

void JsonWriter::indent() {
    // The depth is the number of open brackets, so callers must push or pop the level before or
    // after this call accordingly.
    out_ << '\n' << std::string(2 * firstAtLevel_.size(), ' ');
}

void JsonWriter::beforeItem() {
    // The comma and indentation were already written for the key, so its value follows on the same
    // line.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // The root value has neither separator nor line break before it.
    if (firstAtLevel_.empty()) return;
    if (!firstAtLevel_.back()) out_ << ',';
    firstAtLevel_.back() = false;
    indent();
}

void JsonWriter::open(char bracket) {
    // Runs before the push, so the bracket counts as an item of the enclosing level and not of its
    // own.
    beforeItem();
    out_ << bracket;
    firstAtLevel_.push_back(true);
}

void JsonWriter::close(char bracket) {
    // Read before the pop removes it. An empty container closes on the same line, as {} or [];
    // otherwise the bracket goes on a new line at the outer depth. There must be an open level, as
    // back() on an empty vector is undefined.
    bool empty = firstAtLevel_.back();
    firstAtLevel_.pop_back();
    if (!empty) indent();
    out_ << bracket;
}

JsonWriter& JsonWriter::beginObject() { return open('{'), *this; }
JsonWriter& JsonWriter::endObject() { return close('}'), *this; }
JsonWriter& JsonWriter::beginArray() { return open('['), *this; }
JsonWriter& JsonWriter::endArray() { return close(']'), *this; }

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeItem();
    out_ << jsonQuoted(name) << ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    beforeItem();
    out_ << jsonQuoted(text);
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
    beforeItem();
    out_ << number;
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    beforeItem();
    out_ << (flag ? "true" : "false");
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeItem();
    out_ << "null";
    return *this;
}

JsonWriter& JsonWriter::stringArray(const std::vector<std::string>& items) {
    beginArray();
    for (const auto& item : items) value(item);
    return endArray();
}

JsonWriter& JsonWriter::tree(const plist::Value& root) {
    switch (root.type()) {
        case plist::Type::String: return value(*root.string());
        case plist::Type::Integer: return value(*root.integer());
        case plist::Type::MalformedInteger: return value(root.malformedInteger()->text);
        case plist::Type::Real: {
            double d = *root.real();
            // JSON has no notation for infinity or NaN.
            if (!std::isfinite(d)) return null();
            char text[32];
            // Seventeen significant digits let a reader recover the same double; 0.1 is written as
            // 0.10000000000000001. The decimal point depends on LC_NUMERIC, which main() sets to
            // "C".
            std::snprintf(text, sizeof text, "%.17g", d);
            // The number goes to the stream directly, since value() would quote the text, so the
            // separator must be asked for here.
            beforeItem();
            out_ << text;
            return *this;
        }
        case plist::Type::Boolean: return value(*root.boolean());
        case plist::Type::Date: return value(isoDate(*root.date()));
        case plist::Type::Data: return value(base64(root.data()->bytes));
        case plist::Type::Array:
            beginArray();
            for (const auto& item : *root.array()) tree(item);
            return endArray();
        case plist::Type::Dictionary:
            beginObject();
            // The nested call uses up the pending key, so a container opens on the line of its
            // name.
            for (const auto& [name, item] : root.dictionary()->entries()) key(name).tree(item);
            return endObject();
    }
    return *this;
}

std::string printable(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = plist::decodeUtf8(text, i);
        // Newlines and tabs count as controls as well, so the result always stays on one line.
        if (cp == plist::kNoCharacter || isControl(cp))
            out += '?';
        else
            plist::appendUtf8(out, cp);
    }
    return out;
}

std::string quotable(std::string_view text) {
    std::string shown = printable(text);  // well-formed UTF-8: a character starts at every non-continuation byte
    std::size_t characters = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if ((static_cast<unsigned char>(shown[i]) & 0xC0) != 0x80 && characters++ == kQuotedCharacters)
            return shown.substr(0, i) + "\u2026";
    return shown;
}

void printTree(std::ostream& out, const plist::Value& tree, int indent) {
    // `indent` must not be negative: the cast would turn it into a huge length.
    std::string margin(static_cast<std::size_t>(2 * indent), ' ');
    if (tree.isDictionary()) {
        for (const auto& [name, item] : tree.dictionary()->entries()) {
            bool nested = item.isDictionary() || item.isArray();
            // A container prints only its name here and its entries one level deeper, so an empty
            // one leaves a bare "name:" line.
            out << margin << printable(name) << ':' << (nested ? "" : " " + scalarText(item)) << '\n';
            if (nested) printTree(out, item, indent + 1);
        }
    } else if (tree.isArray()) {
        for (const auto& item : *tree.array()) {
            bool nested = item.isDictionary() || item.isArray();
            out << margin << '-' << (nested ? "" : " " + scalarText(item)) << '\n';
            if (nested) printTree(out, item, indent + 1);
        }
    } else {
        out << margin << scalarText(tree) << '\n';
    }
}

}  // namespace cli
