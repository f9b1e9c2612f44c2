// Property-list writer: serialises the value tree as an XML property-list document
// in the platform writer's layout (tab indentation, sorted keys, trailing newline).
#pragma once

#include <optional>
#include <string>

#include "plist/value.h"

namespace plist {

// The whole document: XML declaration, DOCTYPE, <plist version="1.0"> and the root value.
// A MalformedInteger is written back as the <integer> text it was read with.
// A key or string that is no UTF-8 text, or holds a character XML 1.0 forbids (a control
// character other than tab, line feed and carriage return, U+FFFE, U+FFFF), cannot be written
// in a document that parses: the result is nullopt and `error`, when given, says which.
std::optional<std::string> writeXml(const Value& root, std::string* error = nullptr);

}  // namespace plist
