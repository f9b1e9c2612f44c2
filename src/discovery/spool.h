// The spool of device profiles: the printer's profile table collected into one profile list, one
// entry per device row, as the walk hands over its values column by column.
#pragma once

#include <cstddef>
#include <cstdint>

#include "profiles/profile_list.h"

// The process-wide spool. Entry k holds device row k + 1; iNum counts the index values stored.
extern ProfileList PlistForSpool;

// One value as the printer returned it: the SNMP type tag and the integer or the string bytes.
struct SpoolValue {
    std::uint8_t type;
    long integer;
    const unsigned char* string;
    std::size_t length;
};

inline constexpr std::uint8_t kSpoolTypeInteger = 0x02;      // ASN.1 INTEGER
inline constexpr std::uint8_t kSpoolTypeOctetString = 0x04;  // ASN.1 OCTET STRING

// With `clear` set, empties the whole spool; otherwise stores the value of instance `name` (a
// column OID of the profile table and a two-part row index) in its row's entry.
void vSpoolPlist(const std::uint64_t* name, std::size_t nameLength, const SpoolValue* value, bool clear);
