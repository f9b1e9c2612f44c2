// Helpers of the property-list tests: documents, values in one expression, and throw-away
// folders under the temporary directory.
#include "plist_test_support.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace plist::test {

// The body gets a line of its own, so white space surrounds the root value in every document built
// here. The text ends in a newline after the closing tag, which the size test of the reader relies
// on.
std::string document(std::string_view body) {
    std::string doc =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    doc += body;
    doc += "\n</plist>\n";
    return doc;
}

// The entries are taken by value, so keys and values can be moved out without touching the
// caller's own vector.
Value dict(std::vector<std::pair<std::string, Value>> entries) {
    auto d = Dictionary::create();
    for (auto& [key, value] : entries) d->set(std::move(key), std::move(value));
    return Value(d);
}

Value array(std::vector<Value> items) { return Value(makeArray(std::move(items))); }

Value bytes(std::vector<std::uint8_t> b) { return Value(Data{std::move(b)}); }

// Binary mode keeps line ends as they are. An empty file and an unreadable one give the same
// result.
std::string fileContents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, std::string_view contents) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // contents can be read back at once.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

}  // namespace plist::test
