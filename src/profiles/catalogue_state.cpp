// The catalogue's state from the same loading and shape checks that the list readers make,
// so that the state and the readers never disagree.
#include "profiles/catalogue_state.h"

#include <cerrno>

#include "profiles/catalogue_document.h"
#include "profiles/catalogue_keys.h"

CatalogueState catalogueState() {
    int error = 0;
    const auto root = loadCatalogueRoot(&error);
    if (!root) return error == ENOENT || error == ENOTDIR ? CatalogueState::Missing : CatalogueState::Unreadable;
    for (int kind = 0; kind < kListKinds; ++kind)
        if (!usableClassDictionary(*root, kind)) return CatalogueState::Unreadable;
    return CatalogueState::Readable;
}
