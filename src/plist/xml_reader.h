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
// Strings are not checked for UTF-8: invalid bytes are kept as they are, so one bad name does not
// make the file unreadable (callers that need UTF-8 check it). Documents in UTF-16, UTF-32 or a
// declared Latin-1 arrive as UTF-8.
std::optional<Value> parseXml(std::string_view bytes, std::string* error = nullptr);

}  // namespace plist
