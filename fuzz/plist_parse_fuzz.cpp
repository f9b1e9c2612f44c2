// Fuzz target of the property-list reader and writer: any bytes either fail to parse or give a
// tree that the writer refuses for a text XML cannot hold, or writes as a document of XML 1.0
// characters only, that reads back equal and writes again to the very same document.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "plist/utf8.h"
#include "plist/xml_reader.h"
#include "plist/xml_writer.h"

// Stops the run with `what`, so that libFuzzer keeps the input as a crash.
[[noreturn]] static void broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

// True when some key or string (or integer text kept as read) of `v` is no XML 1.0 text.
static bool holdsNonXmlText(const plist::Value& v) {
    auto bad = [](std::string_view text) { return plist::firstNonXmlCharacter(text) != std::string_view::npos; };
    switch (v.type()) {
    case plist::Type::String: return bad(*v.string());
    case plist::Type::MalformedInteger: return bad(v.malformedInteger()->text);
    case plist::Type::Array:
        for (const auto& item : *v.array())
            if (holdsNonXmlText(item)) return true;
        return false;
    case plist::Type::Dictionary:
        for (const auto& [key, item] : v.dictionary()->entries())
            if (bad(key) || holdsNonXmlText(item)) return true;
        return false;
    default: return false;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto first = plist::parseXml(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!first) return 0;
    std::string refusal;
    const auto written = plist::writeXml(*first, &refusal);
    if (!written) {
        if (!holdsNonXmlText(*first)) broken("a tree of XML text was refused:", refusal);
        return 0;
    }
    if (holdsNonXmlText(*first)) broken("a text XML cannot hold was written:", *written);
    if (const auto at = plist::firstNonXmlCharacter(*written); at != std::string_view::npos)
        broken("written document holds what XML 1.0 forbids:", "at byte " + std::to_string(at) + "\n" + *written);
    if (written->size() > plist::kMaxXmlBytes) return 0;  // indentation can outgrow the bound
    std::string error;
    const auto second = plist::parseXml(*written, &error);
    if (!second) broken("written document does not parse:", error + "\n" + *written);
    if (!(*second == *first)) broken("written document reads back different:", *written);
    if (plist::writeXml(*second) != written) broken("second write differs from the first:", *written);
    return 0;
}
