// The printer's profile table in the maker's private MIB: the walk root, the columns the spool
// reads, and where a returned instance name keeps its row number.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace discovery {

inline constexpr const char* kProfileTableRoot = "1.3.6.1.4.1.52731.1.1.1.1.6.13.1.1";
inline constexpr std::size_t kColumnOidLength = 16;  // the root and the column number
inline constexpr std::size_t kRowSubidentifier = 17;  // 0-based: the second part of the row index
inline constexpr std::size_t kInstanceMinLength = kRowSubidentifier + 1;

using ColumnOid = std::array<std::uint64_t, kColumnOidLength>;

inline constexpr ColumnOid iOidIndexOnDevice       = {1, 3, 6, 1, 4, 1, 52731, 1, 1, 1, 1, 6, 13, 1, 1, 1};
inline constexpr ColumnOid iOidSourceType          = {1, 3, 6, 1, 4, 1, 52731, 1, 1, 1, 1, 6, 13, 1, 1, 2};
inline constexpr ColumnOid iOidProfileName         = {1, 3, 6, 1, 4, 1, 52731, 1, 1, 1, 1, 6, 13, 1, 1, 3};
inline constexpr ColumnOid iOidFileName            = {1, 3, 6, 1, 4, 1, 52731, 1, 1, 1, 1, 6, 13, 1, 1, 4};
inline constexpr ColumnOid iOidProfileClass        = {1, 3, 6, 1, 4, 1, 52731, 1, 1, 1, 1, 6, 13, 1, 1, 5};
inline constexpr ColumnOid iOidProfileAvailability = {1, 3, 6, 1, 4, 1, 52731, 1, 1, 1, 1, 6, 13, 1, 1, 7};

}  // namespace discovery
