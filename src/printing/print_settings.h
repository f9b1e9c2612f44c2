// Print settings: the job's string-keyed store of property-list values. Dictionaries stored in it
// are shared by reference, so a caller can change a stored dictionary in place.
#pragma once

#include <string>
#include <string_view>

#include "plist/value.h"

namespace printing {

class PrintSettings {
public:
    PrintSettings() : root_(plist::Dictionary::create()) {}
    explicit PrintSettings(plist::DictionaryRef root) : root_(root ? std::move(root) : plist::Dictionary::create()) {}

    // The value stored under `key`, or null.
    const plist::Value* value(std::string_view key) const { return root_->find(key); }
    // Stores `value` under `key`, replacing what was there.
    void setValue(std::string key, plist::Value value) { root_->set(std::move(key), std::move(value)); }

    // The whole store, for saving it and for listing it.
    const plist::DictionaryRef& root() const { return root_; }

private:
    plist::DictionaryRef root_;
};

}  // namespace printing
