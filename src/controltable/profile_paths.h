// Stored profiles as the profile menus and the print settings see them: the list a profile menu
// shows, the rank of a shown profile, its device path on the printer, and nibble digits.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "profiles/profile_list.h"

// The list kind (kProfileListRGB, -SIM, -DST) of a profile-menu class, or -1 for an ordinary control.
int profileListKindOfMenu(std::int16_t profileMenu);

// Calls `visit` with each shown profile of `list` (states 3, 4 and 6, in list order within its
// count) and its 1-based rank, the position it takes among the profile items of a menu, until
// `visit` returns false.
void forEachShownProfile(const ProfileList& list, const std::function<bool(const ProfileListItem&, int)>& visit);

// The entry of the `position`-th (1-based) shown profile of `list` (states 3, 4 and 6, in list
// order within its count), or null when there is none.
const ProfileListItem* shownProfileAt(const ProfileList& list, int position);

// The rank (1-based, as shownProfileAt counts) of the first shown profile whose device path is
// `path` (for a profile neither on disk nor on card, its bare file name), or 0; an empty path names
// no profile.
int rankOfDevicePath(const ProfileList& list, std::string_view path);

// The profile's path on the printer: the directory of its location (none unless disk or card),
// then its file name.
std::string devicePathOf(const ProfileListItem& profile);

// Each byte as two characters "0" to "?" (0x30 + high nibble, 0x30 + low nibble).
std::string encodeNibbleDigits(std::string_view bytes);
// The bytes of a nibble-digit value; nullopt for an odd length, a character outside "0" to "?",
// or a value longer than the 1023 characters a stored path may take.
std::optional<std::string> decodeNibbleDigits(std::string_view digits);
