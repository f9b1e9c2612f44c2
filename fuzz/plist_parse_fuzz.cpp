// Fuzz target of the property-list reader: any bytes either fail to parse or give a tree that
// writes, reads back equal, and writes again to the very same document.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "plist/xml_reader.h"
#include "plist/xml_writer.h"

// Stops the run with `what`, so that libFuzzer keeps the input as a crash.
[[noreturn]] static void broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto first = plist::parseXml(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!first) return 0;
    const std::string written = plist::writeXml(*first);
    if (written.size() > plist::kMaxXmlBytes) return 0;  // indentation can outgrow the bound
    std::string error;
    const auto second = plist::parseXml(written, &error);
    if (!second) broken("written document does not parse:", error + "\n" + written);
    if (!(*second == *first)) broken("written document reads back different:", written);
    if (plist::writeXml(*second) != written) broken("second write differs from the first:", written);
    return 0;
}
