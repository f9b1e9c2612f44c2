// Property-list reader: parses the XML property-list document format (version 1.0)
// into the value tree, with bounds on size and nesting for files from outside.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "plist/value.h"

namespace plist {

// Documents larger than this, or nested deeper than kMaxXmlDepth containers, are unreadable.
inline constexpr std::size_t kMaxXmlBytes = 16u * 1024u * 1024u;
inline constexpr int kMaxXmlDepth = 64;

// Parses `bytes` (an XML property list, optionally with a UTF-8 byte-order mark) into its root
// value. On failure returns nullopt and, when `error` is given, a one-line reason.
// An <integer> whose text is no 64-bit integer becomes a MalformedInteger value, not a failure.
// Strings with invalid UTF-8 are kept byte for byte: one bad name does not make the file unreadable.
std::optional<Value> parseXml(std::string_view bytes, std::string* error = nullptr);

}  // namespace plist
