// Spooling of one returned value: the column table (which column fills which field, with which
// type), the row number from the instance name, and the bounds every stored value keeps.
#include "discovery/spool.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "discovery/profile_table.h"
#include "plist/utf8.h"

ProfileList PlistForSpool;

namespace {

using discovery::ColumnOid;

enum class Field { IndexOnDevice, Location, ProfileName, FileName, ProfileClass, Driver };

struct ColumnRule {
    const ColumnOid* column;
    std::uint8_t type;
    Field field;
};

inline constexpr ColumnRule kColumns[] = {
    {&discovery::iOidIndexOnDevice,       kSpoolTypeInteger,     Field::IndexOnDevice},
    {&discovery::iOidSourceType,          kSpoolTypeInteger,     Field::Location},
    {&discovery::iOidProfileName,         kSpoolTypeOctetString, Field::ProfileName},
    {&discovery::iOidFileName,            kSpoolTypeOctetString, Field::FileName},
    {&discovery::iOidProfileClass,        kSpoolTypeInteger,     Field::ProfileClass},
    {&discovery::iOidProfileAvailability, kSpoolTypeInteger,     Field::Driver},
};

// The rule of the column whose OID begins `name`, or null for any other name.
const ColumnRule* columnOf(const std::uint64_t* name) {
    for (const ColumnRule& rule : kColumns)
        if (std::equal(rule.column->begin(), rule.column->end(), name)) return &rule;
    return nullptr;
}

// The value's bytes up to its first zero byte.
std::string_view stringBytes(const SpoolValue& value) {
    if (value.string == nullptr) return {};
    const std::string_view bytes(reinterpret_cast<const char*>(value.string), value.length);
    return bytes.substr(0, bytes.find('\0'));
}

// Replaces a name field with `text`, zero-padded, so that the field always ends in zero bytes.
void storeName(char (&field)[kProfileNameBytes], std::string_view text) {
    std::memset(field, 0, sizeof field);
    if (!text.empty()) std::memcpy(field, text.data(), text.size());
}

// Stores `value` in one field of a row's entry; an index value also counts one row.
void store(ProfileListItem& entry, Field field, const SpoolValue& value) {
    const auto integer = static_cast<std::int32_t>(value.integer);
    switch (field) {
    case Field::IndexOnDevice:
        entry.iIndexOnDevice = integer;
        if (PlistForSpool.iNum < kProfileListSlots) ++PlistForSpool.iNum;
        break;
    case Field::Location: entry.iLocation = integer; break;
    case Field::ProfileClass: entry.iProfileClass = integer; break;
    case Field::Driver: entry.iDriver = integer; break;
    case Field::FileName: {
        // A name that does not fit could never pass the file-name rule, and a cut one could name
        // another file: it is not stored.
        const std::string_view text = stringBytes(value);
        if (text.size() < kProfileNameBytes) storeName(entry.FileName, text);
        break;
    }
    case Field::ProfileName: {
        const std::string_view text = stringBytes(value);
        storeName(entry.ProfileName, text.substr(0, plist::utf8PrefixLength(text, kProfileNameBytes - 1)));
        break;
    }
    }
}

}  // namespace

void vSpoolPlist(const std::uint64_t* name, std::size_t nameLength, const SpoolValue* value, bool clear) {
    if (clear) {
        zeroProfileList(PlistForSpool);
        return;
    }
    if (name == nullptr || value == nullptr || nameLength < discovery::kInstanceMinLength) return;
    const std::uint64_t row = name[discovery::kRowSubidentifier];
    if (row < 1 || row > kProfileListSlots) return;
    const ColumnRule* rule = columnOf(name);
    if (rule == nullptr || rule->type != value->type) return;
    store(PlistForSpool.litem[row - 1], rule->field, *value);
}
