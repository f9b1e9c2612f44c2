// The plug-in's own bundle, found from the address of the panel's code, and lookups in its
// string table for the control-table operations.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace tk {
class Bundle;
}

// The bundle whose directory holds the panel's module, or null when the code runs outside one.
std::shared_ptr<tk::Bundle> panelBundle();

// The localised text of `key` (a key without translation yields itself), or nullopt when the key
// is null or not ASCII.
std::optional<std::string> localizedText(const tk::Bundle& bundle, const char* key);
