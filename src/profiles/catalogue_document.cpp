// Loading the catalogue: the bounded read and parse of the file, a one-entry cache of the parsed tree
// keyed by the file's identity, and the shape checks shared by every reader.
#include "profiles/catalogue_document.h"

#include <cerrno>
#include <string>

#include "plist/file_io.h"
#include "plist/xml_reader.h"
#include "profiles/catalogue_keys.h"
#include "profiles/catalogue_path.h"
#include "profiles/file_identity.h"

namespace {

// The last tree parsed, with the file it came from: its path, its identity before the read, the
// bytes read, and whether that identity alone vouches for the bytes (see isSettledBefore).
struct ParsedCatalogue {
    std::string path;
    FileIdentity identity;
    bool settled = false;
    std::string bytes;
    std::shared_ptr<const plist::Value> root;
};

ParsedCatalogue& lastParse() {
    static ParsedCatalogue parsed;
    return parsed;
}

}  // namespace

// An unchanged settled file reuses the last tree without being read; any other file is read, and
// reuses the last tree only when its bytes are those the tree was parsed from.
std::shared_ptr<const plist::Value> loadCatalogueRoot(int* error) {
    const auto path = cataloguePath();
    if (!path) {
        if (error) *error = ENOENT;
        return nullptr;
    }
    const timespec clockBefore = fileClockNow();
    const auto identity = fileIdentity(*path, error);
    if (!identity) return nullptr;
    ParsedCatalogue& cached = lastParse();
    const bool samePath = cached.root && cached.path == *path;
    if (samePath && cached.settled && cached.identity == *identity) return cached.root;

    auto bytes = plist::readFileBytes(*path, kCatalogueMaxBytes, error);
    if (!bytes) return nullptr;
    const auto after = fileIdentity(*path);
    const bool stable = after && *after == *identity;
    std::shared_ptr<const plist::Value> root;
    if (samePath && *bytes == cached.bytes) {
        root = cached.root;
    } else {
        auto parsed = plist::parseXml(*bytes);
        if (!parsed) {
            if (error) *error = 0;
            return nullptr;
        }
        root = std::make_shared<const plist::Value>(std::move(*parsed));
    }
    cached =
        ParsedCatalogue{*path, *identity, stable && isSettledBefore(*identity, clockBefore), std::move(*bytes), root};
    return root;
}

void rememberWrittenCatalogue(const std::string& path, std::string bytes, std::shared_ptr<const plist::Value> root) {
    const auto identity = fileIdentity(path);
    if (!identity) return;
    lastParse() = ParsedCatalogue{path, *identity, false, std::move(bytes), std::move(root)};
}

const plist::Dictionary* usableClassDictionary(const plist::Value& root, int kind, std::string* why) {
    auto lacking = [why](std::string what) -> const plist::Dictionary* {
        if (why) *why = std::move(what);
        return nullptr;
    };
    if (!isListKind(kind)) return lacking("has no list of kind " + std::to_string(kind));
    if (!root.dictionary()) return lacking("holds no dictionary");
    const plist::Value* classValue = root.dictionary()->find(kClassKeys[kind]);
    if (!classValue || !classValue->dictionary()) return lacking(std::string("has no ") + kClassKeys[kind] + " list");
    const plist::Dictionary& classDict = *classValue->dictionary();
    for (const char* key : kFieldKeys) {
        const plist::Value* sub = classDict.find(key);
        if (!sub || !sub->isDictionary())
            return lacking(std::string("has no ") + key + " field in its " + kClassKeys[kind] + " list");
    }
    return &classDict;
}
