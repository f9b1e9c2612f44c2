// Reading the profile catalogue for tq46-color: the file's class dictionaries and their six per-slot
// fields, the entries in use in slot order, and their listing for a person or as JSON.
#include "catalogue_listing.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <iterator>
#include <string_view>

#include "command_line.h"
#include "plist/file_io.h"
#include "plist/xml_reader.h"
#include "profiles/catalogue_keys.h"
#include "profiles/catalogue_path.h"

namespace cli {

namespace {

// Headings of the three lists for a person; the JSON listing names them by their keys in the file.
constexpr const char* kListHeadings[kCatalogueLists] = {"RGB source profiles", "Simulation profiles",
                                                         "Destination profiles"};
static_assert(kCatalogueLists == kListKinds);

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

// Ends the command: the catalogue at `path` cannot be listed, and `why`.
[[noreturn]] void unreadable(const std::string& path, const std::string& why) {
    throw CommandFailure(kExitUsage, "catalogue " + printable(path) + " " + why);
}

// The values of one per-slot field, indexed by slot; null where the file has no slot key.
using SlotValues = std::vector<const plist::Value*>;

// Indexes a field's dictionary by slot; its keys are the field's key and the slot in four digits.
SlotValues valuesBySlot(const plist::Dictionary& field, SlotField which) {
    constexpr std::size_t kSlotDigits = 4;  // "InMenu0042"
    SlotValues bySlot(kProfileListSlots, nullptr);
    const std::size_t keyLength = std::strlen(fieldKey(which)) + kSlotDigits;
    for (const auto& [key, value] : field.entries()) {
        if (key.size() != keyLength) continue;
        int slot = -1;
        std::from_chars(key.data() + keyLength - kSlotDigits, key.data() + keyLength, slot);
        if (slot >= 0 && slot < kProfileListSlots && key == slotKey(which, slot))
            bySlot[static_cast<std::size_t>(slot)] = &value;
    }
    return bySlot;
}

// A slot's integer as the panel reads it: 0 when the key is missing or holds no 32-bit integer.
std::int32_t intAt(const SlotValues& values, int slot) {
    const plist::Value* v = values[static_cast<std::size_t>(slot)];
    return v ? v->int32().value_or(0) : 0;
}

// A slot's text: empty when the key is missing or holds no string.
std::string textAt(const SlotValues& values, int slot) {
    const plist::Value* v = values[static_cast<std::size_t>(slot)];
    return v && v->string() ? *v->string() : std::string();
}

// The entries in use of one class dictionary, in slot order; every slot whose state is not 0 is
// in use, so entries behind a hole in a damaged file are listed as the panel packs them.
std::vector<CatalogueEntry> entriesOf(const std::string& path, const plist::Dictionary& classDict, int kind) {
    std::array<SlotValues, kSlotFields> fields;
    for (int f = 0; f < kSlotFields; ++f) {
        const auto which = static_cast<SlotField>(f);
        const plist::Value* sub = classDict.find(fieldKey(which));
        if (!sub || !sub->dictionary())
            unreadable(path, std::string("has no ") + fieldKey(which) + " field in its " + kClassKeys[kind] + " list");
        fields[static_cast<std::size_t>(f)] = valuesBySlot(*sub->dictionary(), which);
    }
    auto field = [&](SlotField which) -> const SlotValues& { return fields[static_cast<std::size_t>(which)]; };
    std::vector<CatalogueEntry> entries;
    for (int slot = 0; slot < kProfileListSlots; ++slot) {
        const std::int32_t state = intAt(field(SlotField::InMenu), slot);
        if (state == kInMenuEmpty) continue;
        entries.push_back({intAt(field(SlotField::ProfileClass), slot), state, textAt(field(SlotField::FileName), slot),
                           textAt(field(SlotField::ProfileName), slot), intAt(field(SlotField::Location), slot)});
    }
    return entries;
}

}  // namespace

std::string userCataloguePath() {
    auto path = cataloguePath();
    if (!path) throw CommandFailure(kExitUsage, "the user database gives no home folder for the profile catalogue");
    return *path;
}

Catalogue readCatalogue(const std::string& path) {
    Catalogue catalogue;
    catalogue.path = path;
    int error = 0;
    const auto bytes = plist::readFileBytes(path, plist::kMaxXmlBytes, &error);
    if (!bytes) {
        if (error == ENOENT) return catalogue;
        unreadable(path, std::string("cannot be read: ") + std::strerror(error));
    }
    catalogue.exists = true;
    std::string why;
    const auto root = plist::parseXml(*bytes, &why);
    if (!root) unreadable(path, "is no property list: " + why);
    if (!root->dictionary()) unreadable(path, "holds no dictionary");
    for (int kind = 0; kind < kListKinds; ++kind) {
        const plist::Value* classDict = root->dictionary()->find(kClassKeys[kind]);
        if (!classDict || !classDict->dictionary())
            unreadable(path, std::string("has no ") + kClassKeys[kind] + " list");
        catalogue.lists[static_cast<std::size_t>(kind)] = entriesOf(path, *classDict->dictionary(), kind);
    }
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
        json.key(kClassKeys[kind]).beginArray();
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
