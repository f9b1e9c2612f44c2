// The profile catalogue as tq46-color lists it: the entries in use of its three lists as the panel's
// store reads them from the user's catalogue file, and the listing for a person or as JSON.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "output.h"

namespace cli {

// One entry in use of a list, with the fields the panel keeps in the file.
struct CatalogueEntry {
    std::int32_t profileClass = 0;
    std::int32_t state = 0;  // the entry's in-menu state, 1 to 6
    std::string fileName;
    std::string profileName;
    std::int32_t location = 0;
};

// Number of lists: RGB source, simulation and destination profiles, in this order.
inline constexpr int kCatalogueLists = 3;

struct Catalogue {
    std::string path;
    bool exists = false;
    std::array<std::vector<CatalogueEntry>, kCatalogueLists> lists;
};

// The catalogue path of the real user (home from the user database); throws
// CommandFailure(kExitUsage) when the user database gives no home folder.
std::string userCataloguePath();

// The user's catalogue as the panel reads it: the entries in use of each list, packed in slot order;
// empty lists when there is no file. Throws CommandFailure(kExitUsage) naming the file and what is
// wrong when it cannot be read, or when the user database gives no home folder.
Catalogue readUserCatalogue();

// The catalogue for a person: its path, then each list with one line per entry.
void printCatalogue(std::ostream& out, const Catalogue& catalogue);
// The catalogue as the members "catalogue" (its path) and "lists" of the current JSON object.
void writeCatalogueJson(JsonWriter& json, const Catalogue& catalogue);

}  // namespace cli
