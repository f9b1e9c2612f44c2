// The plug-in's own bundle and its string table, as titles, menus and summary lines use them.
// The bundle is looked up each time, so nothing is kept between calls.
#include "controltable/panel_bundle.h"

#include "controltable/ascii_text.h"

#include "toolkit/bundle.h"

std::shared_ptr<tk::Bundle> panelBundle() {
    return tk::Bundle::bundleForAddress(reinterpret_cast<const void*>(&panelBundle));
}

std::optional<std::string> localizedText(const tk::Bundle& bundle, const char* key) {
    if (key == nullptr) return std::nullopt;
    if (!isAsciiText(key)) return std::nullopt;
    return bundle.localizedStringForKey(key);
}
