// The catalogue's state from the same loading and shape checks that the list readers make,
// so that the state and the readers never disagree.
#include "profiles/catalogue_state.h"

#include <cerrno>
#include <cstring>

#include "profiles/catalogue_document.h"
#include "profiles/catalogue_keys.h"

CatalogueState catalogueState(std::string* why) {
    int error = 0;
    const auto root = loadCatalogueRoot(&error);
    if (!root) {
        if (error == ENOENT || error == ENOTDIR) return CatalogueState::Missing;
        if (why) *why = error ? std::string("cannot be read: ") + std::strerror(error) : "is no property list";
        return CatalogueState::Unreadable;
    }
    for (int kind = 0; kind < kListKinds; ++kind)
        if (!usableClassDictionary(*root, kind, why)) return CatalogueState::Unreadable;
    return CatalogueState::Readable;
}
