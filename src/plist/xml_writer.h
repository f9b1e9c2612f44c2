// Property-list writer: serialises the value tree as an XML property-list document
// in the platform writer's layout (tab indentation, sorted keys, trailing newline).
#pragma once

#include <string>

#include "plist/value.h"

namespace plist {

// The whole document: XML declaration, DOCTYPE, <plist version="1.0"> and the root value.
// A MalformedInteger is written back as the <integer> text it was read with.
std::string writeXml(const Value& root);

}  // namespace plist
