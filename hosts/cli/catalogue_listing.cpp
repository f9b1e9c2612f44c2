// The profile catalogue for tq46-color: the entries in use of its three lists, read by the store's
// own readers, and their listing for a person or as JSON.
#include "catalogue_listing.h"

#include <iterator>
#include <memory>

#include "command_line.h"
#include "profiles/catalogue_path.h"
#include "profiles/catalogue_state.h"
#include "profiles/profile_store.h"

namespace cli {

namespace {

// Headings of the three lists for a person; the JSON listing names them by their keys in the file.
constexpr const char* kListHeadings[kCatalogueLists] = {"RGB source profiles", "Simulation profiles",
                                                         "Destination profiles"};
// Keys of the lists in the JSON listing, as the file names them.
constexpr const char* kListKeys[kCatalogueLists] = {"RGB", "SIM", "DST"};

// What each in-menu state means, indexed by state.
constexpr const char* kStateWords[] = {
    /* 0 */ "empty",
    /* 1 */ "from the printer, not confirmed by the last walk, hidden",
    /* 2 */ "on the printer, hidden",
    /* 3 */ "from the printer, not confirmed by the last walk, shown",
    /* 4 */ "on the printer, shown",
    /* 5 */ "managed by hand, hidden",
    /* 6 */ "managed by hand, shown",
};

// The meaning of `state` for a person; "unknown" for a value outside the table.
const char* stateWord(std::int32_t state) {
    return state >= 0 && state < static_cast<std::int32_t>(std::size(kStateWords)) ? kStateWords[state] : "unknown";
}

// "disk", "card", or "location N" for a location the printer does not use.
std::string locationWord(std::int32_t location) {
    switch (location) {
        case kLocationDisk: return "disk";
        case kLocationCard: return "card";
        default: return "location " + std::to_string(location);
    }
}

// The entries in use of a list as the store read it: packed from slot 0, `iNum` of them.
std::vector<CatalogueEntry> entriesOf(const ProfileList& list) {
    std::vector<CatalogueEntry> entries;
    for (int slot = 0; slot < list.iNum && slot < kProfileListSlots; ++slot) {
        const ProfileListItem& item = list.litem[slot];
        entries.push_back({item.iProfileClass, item.iInMenu, item.FileName, item.ProfileName, item.iLocation});
    }
    return entries;
}

}  // namespace

std::string userCataloguePath() {
    const auto path = cataloguePath();
    if (!path) throw CommandFailure(kExitUsage, "the user database gives no home folder for the profile catalogue");
    return *path;
}

Catalogue readUserCatalogue() {
    Catalogue catalogue;
    catalogue.path = userCataloguePath();
    std::string why;
    switch (catalogueState(&why)) {
        case CatalogueState::Missing: return catalogue;
        case CatalogueState::Unreadable:
            throw CommandFailure(kExitUsage, "catalogue " + printable(catalogue.path) + " " + why);
        case CatalogueState::Readable: break;
    }
    auto lists = std::make_unique<std::array<ProfileList, kCatalogueLists>>();
    for (auto& list : *lists) zeroProfileList(list);
    if (QDPListReadProfile_All(&(*lists)[kProfileListRGB], &(*lists)[kProfileListSIM], &(*lists)[kProfileListDST]) != 0)
        throw CommandFailure(kExitUsage, "catalogue " + printable(catalogue.path) + " changed while it was read");
    catalogue.exists = true;
    for (int kind = 0; kind < kCatalogueLists; ++kind)
        catalogue.lists[static_cast<std::size_t>(kind)] = entriesOf((*lists)[static_cast<std::size_t>(kind)]);
    return catalogue;
}

void printCatalogue(std::ostream& out, const Catalogue& catalogue) {
    out << "Profile catalogue " << printable(catalogue.path) << (catalogue.exists ? ":" : " (none yet):") << '\n';
    for (int kind = 0; kind < kCatalogueLists; ++kind) {
        const auto& entries = catalogue.lists[static_cast<std::size_t>(kind)];
        out << kListHeadings[kind] << " (" << entries.size() << ")\n";
        for (const auto& e : entries)
            out << "  " << printable(e.fileName) << " on " << locationWord(e.location) << ": \""
                << printable(e.profileName) << "\", class " << e.profileClass << ", state " << e.state << " ("
                << stateWord(e.state) << ")\n";
    }
}

void writeCatalogueJson(JsonWriter& json, const Catalogue& catalogue) {
    json.field("catalogue", catalogue.path).key("lists").beginObject();
    for (int kind = 0; kind < kCatalogueLists; ++kind) {
        json.key(kListKeys[kind]).beginArray();
        for (const auto& e : catalogue.lists[static_cast<std::size_t>(kind)]) {
            json.beginObject().field("fileName", e.fileName).field("profileName", e.profileName);
            json.field("location", e.location).field("class", e.profileClass).field("state", e.state);
            json.field("shown", isShownInMenu(e.state)).endObject();
        }
        json.endArray();
    }
    json.endObject();
}

}  // namespace cli
