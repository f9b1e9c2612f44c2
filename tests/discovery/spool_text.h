// The spool as text for tests: its count and one line per entry that holds anything, with names
// escaped, so that a table of cases can state the expected spool line by line.
#pragma once

#include <cstdio>
#include <string>

#include "profiles/profile_list.h"

// A name field as "text" with bytes outside printable ASCII as \xNN; "!unclean" when the field has
// no NUL or a non-zero byte after its first NUL.
inline std::string nameText(const char (&field)[kProfileNameBytes]) {
    std::string text = "\"";
    int i = 0;
    for (; i < kProfileNameBytes && field[i] != '\0'; ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        if (c >= ' ' && c <= '~' && c != '"' && c != '\\') {
            text += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        }
    }
    text += "\"";
    for (; i < kProfileNameBytes; ++i)
        if (field[i] != '\0') return text + "!unclean";
    return text;
}

// "row R index=I location=L class=C driver=D file="F" name="N"" per entry with any field set.
inline std::string spoolText(const ProfileList& spool) {
    std::string text = "count " + std::to_string(spool.iNum) + "\n";
    for (int k = 0; k < kProfileListSlots; ++k) {
        const ProfileListItem& e = spool.litem[k];
        const bool used = e.iIndexOnDevice || e.iInMenu || e.iProfileClass || e.iLocation || e.iDriver ||
                          e.FileName[0] || e.ProfileName[0] || nameText(e.FileName).ends_with("!unclean") ||
                          nameText(e.ProfileName).ends_with("!unclean");
        if (!used) continue;
        text += "row " + std::to_string(k + 1) + " index=" + std::to_string(e.iIndexOnDevice) +
                " location=" + std::to_string(e.iLocation) + " class=" + std::to_string(e.iProfileClass) +
                " driver=" + std::to_string(e.iDriver) + " file=" + nameText(e.FileName) +
                " name=" + nameText(e.ProfileName) + "\n";
    }
    return text;
}
