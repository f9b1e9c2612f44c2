// Keys of the catalogue file: the field keys, which also name the per-field sub-dictionaries, the
// class keys of the three lists, and the slot keys "<field key><slot in four digits>" as constant tables.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "profiles/profile_list.h"

inline constexpr int kCatalogueKeyBytes = 32;  // the field keys are held as fixed 32-character fields

inline constexpr char cIndexOnDeviceKey[kCatalogueKeyBytes] = "IndexOnDevice";
inline constexpr char cInMenuKey[kCatalogueKeyBytes] = "InMenu";
inline constexpr char cProfileClassKey[kCatalogueKeyBytes] = "ProfileClass";
inline constexpr char cFileNameKey[kCatalogueKeyBytes] = "FileName";
inline constexpr char cProfileNameKey[kCatalogueKeyBytes] = "ProfileName";
inline constexpr char cLocationKey[kCatalogueKeyBytes] = "Location";
inline constexpr char cPlistVersionKey[kCatalogueKeyBytes] = "PlistVersion";

inline constexpr char kCountKey[] = "iNum";
inline constexpr int kPlistVersion = 1;

// Class key of each list kind, indexed by kind.
inline constexpr const char* kClassKeys[kListKinds] = {"RGB", "SIM", "DST"};

inline constexpr bool isListKind(int kind) { return kind >= 0 && kind < kListKinds; }

// The six per-slot fields, in the order a slot is read.
enum class SlotField { IndexOnDevice, InMenu, ProfileClass, FileName, ProfileName, Location };
inline constexpr int kSlotFields = 6;
inline constexpr const char* kFieldKeys[kSlotFields] = {cIndexOnDeviceKey, cInMenuKey,      cProfileClassKey,
                                                        cFileNameKey,      cProfileNameKey, cLocationKey};

constexpr const char* fieldKey(SlotField field) { return kFieldKeys[static_cast<int>(field)]; }

// Slot keys of one field: "FileName0000" to "FileName0499", built at compile time.
class SlotKeyTable {
public:
    constexpr explicit SlotKeyTable(std::string_view fieldKey) : length_(fieldKey.size() + kDigits) {
        if (length_ > kMaxKey) throw "field key too long for its slot keys";
        for (int slot = 0; slot < kProfileListSlots; ++slot) {
            auto& key = keys_[static_cast<std::size_t>(slot)];
            std::size_t n = 0;
            for (char c : fieldKey) key[n++] = c;
            for (int divisor = 1000; divisor > 0; divisor /= 10)
                key[n++] = static_cast<char>('0' + slot / divisor % 10);
        }
    }
    constexpr std::string_view operator[](int slot) const {
        return {keys_[static_cast<std::size_t>(slot)].data(), length_};
    }

private:
    static constexpr std::size_t kDigits = 4;
    static constexpr std::size_t kMaxKey = 24;
    std::array<std::array<char, kMaxKey>, kProfileListSlots> keys_{};
    std::size_t length_;
};

inline constexpr SlotKeyTable kSlotKeys[kSlotFields] = {
    SlotKeyTable(cIndexOnDeviceKey), SlotKeyTable(cInMenuKey),      SlotKeyTable(cProfileClassKey),
    SlotKeyTable(cFileNameKey),      SlotKeyTable(cProfileNameKey), SlotKeyTable(cLocationKey),
};

constexpr std::string_view slotKey(SlotField field, int slot) { return kSlotKeys[static_cast<int>(field)][slot]; }

static_assert(slotKey(SlotField::IndexOnDevice, 499) == "IndexOnDevice0499");
static_assert(slotKey(SlotField::FileName, 42) == "FileName0042");
