// Slot-key lookup over sorted dictionary entries: the next entry is tried first, which is the slot
// asked for in every file the store writes; otherwise a search over the entries not yet passed.
#include "profiles/slot_cursor.h"

#include <algorithm>

const plist::Value* SlotCursor::find(std::string_view key) {
    if (next_ < entries_.size() && entries_[next_].first == key) return &entries_[next_++].second;
    const auto it = std::lower_bound(entries_.begin() + static_cast<std::ptrdiff_t>(next_), entries_.end(), key,
                                     [](const auto& entry, std::string_view k) { return entry.first < k; });
    next_ = static_cast<std::size_t>(it - entries_.begin());
    if (it == entries_.end() || it->first != key) return nullptr;
    ++next_;
    return &it->second;
}
