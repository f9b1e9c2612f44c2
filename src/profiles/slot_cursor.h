// Lookup of slot keys in a sub-dictionary when they are asked for in ascending order, as the readers
// do: one pass over the dictionary's sorted entries instead of a search per key.
#pragma once

#include <cstddef>
#include <string_view>

#include "plist/value.h"

class SlotCursor {
public:
    explicit SlotCursor(const plist::Dictionary& dict) : entries_(dict.entries()) {}

    // The value under `key`, or null. Keys must be asked for in ascending byte order.
    const plist::Value* find(std::string_view key);

private:
    const plist::Dictionary::Entries& entries_;
    std::size_t next_ = 0;
};
