// Helpers of the property-list tests: wrapping a body in a property-list document, building
// values in one expression, and a throw-away folder under the temporary directory.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plist/value.h"

namespace plist::test {

// A complete document around `body`, with the declaration and DOCTYPE a writer puts first.
std::string document(std::string_view body);

// A dictionary of `entries`, in any order.
Value dict(std::vector<std::pair<std::string, Value>> entries);

// An array of `items`.
Value array(std::vector<Value> items);

// Bytes of a <data> value.
Value bytes(std::vector<std::uint8_t> b);

// Contents of the file at `path` ("" when it cannot be read).
std::string fileContents(const std::string& path);

// Writes `contents` to the file at `path`, creating or truncating it.
void writeFile(const std::string& path, std::string_view contents);

}  // namespace plist::test
