// Feeding the spool in tests as the walk does: instance names of the profile table and values of
// the two types the spool reads, and whole rows.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "discovery/spool.h"

inline constexpr std::uint64_t kTableRoot[] = {1, 3, 6, 1, 4, 1, 52731, 1, 1, 1, 1, 6, 13, 1, 1};

// An instance name: root, column, then the given index parts.
inline std::vector<std::uint64_t> instance(std::uint64_t column, std::vector<std::uint64_t> index) {
    std::vector<std::uint64_t> name(std::begin(kTableRoot), std::end(kTableRoot));
    name.push_back(column);
    name.insert(name.end(), index.begin(), index.end());
    return name;
}

inline void spoolInteger(const std::vector<std::uint64_t>& name, long value) {
    const SpoolValue v{kSpoolTypeInteger, value, nullptr, sizeof(long)};
    vSpoolPlist(name.data(), name.size(), &v, false);
}

inline void spoolString(const std::vector<std::uint64_t>& name, const std::string& bytes) {
    const SpoolValue v{kSpoolTypeOctetString, 0, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
    vSpoolPlist(name.data(), name.size(), &v, false);
}

// One device row with every column the spool reads.
struct DeviceRow {
    std::uint64_t row;
    long index, location, profileClass;
    std::string fileName, profileName;
    long availability = 1;
};

inline void spoolRow(const DeviceRow& r) {
    spoolInteger(instance(1, {1, r.row}), r.index);
    spoolInteger(instance(2, {1, r.row}), r.location);
    spoolString(instance(3, {1, r.row}), r.profileName);
    spoolString(instance(4, {1, r.row}), r.fileName);
    spoolInteger(instance(5, {1, r.row}), r.profileClass);
    spoolInteger(instance(7, {1, r.row}), r.availability);
}
