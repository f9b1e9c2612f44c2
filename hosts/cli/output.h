// Output of tq46-color: a JSON writer for --json, texts made safe for a terminal, and property-list
// values rendered for a person or as JSON.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "plist/value.h"

namespace cli {

// Streams one JSON document with two-space indentation. Strings are written as valid UTF-8:
// a byte that is no part of a UTF-8 character becomes U+FFFD.
class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}
    // Ends the document with a newline.
    ~JsonWriter() { out_ << '\n'; }

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(std::int64_t number);
    JsonWriter& value(int number) { return value(std::int64_t{number}); }
    JsonWriter& value(bool flag);
    JsonWriter& tree(const plist::Value& root);
    JsonWriter& null();
    JsonWriter& stringArray(const std::vector<std::string>& items);

    template <typename T>
    JsonWriter& field(std::string_view name, const T& v) {
        key(name);
        return value(v);
    }

private:
    // Separator and indentation before a value or key at the current level.
    void beforeItem();
    void open(char bracket);
    void close(char bracket);
    void indent();

    std::ostream& out_;
    std::vector<bool> firstAtLevel_;
    bool afterKey_ = false;
};

// `text` for a terminal: control characters and bytes that are no part of a UTF-8 character
// become '?', so text from files (PPD, settings, catalogue) can never steer the terminal.
std::string printable(std::string_view text);

// `text` as a message quotes it: printable, and cut after kQuotedCharacters characters with an
// ellipsis, so that a long value given on the command line or read from a file stays readable.
inline constexpr std::size_t kQuotedCharacters = 80;
std::string quotable(std::string_view text);

// A property-list value as an indented tree for a person, one entry per line under `indent`.
void printTree(std::ostream& out, const plist::Value& tree, int indent);

}  // namespace cli
