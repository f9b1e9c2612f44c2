// Summary lines: one line per summarised control of a table (localised title and the text of the
// control's value), and single computed lines, each added with its title to the display order.
#include "controltable/panel_bundle.h"
#include "controltable/pde_common.h"
#include "toolkit/bundle.h"

namespace {

// Stores `value` under `title` and appends `title` to the display order; -50 when either is missing.
std::int32_t addLine(const std::optional<std::string>& title, const std::optional<std::string>& value,
                     plist::Dictionary& dict, plist::Array& order) {
    if (!title || !value) return kPDEParamErr;
    dict.set(*title, *value);
    order.emplace_back(*title);
    return kPDENoErr;
}

}  // namespace

std::int32_t PDECommon::commonGetSummaryText(const PDEControlItem* table, plist::Dictionary* dict,
                                             plist::Array* order) {
    const auto bundle = panelBundle();
    if (!bundle) return kPDENoErr;
    if (dict == nullptr || order == nullptr) return kPDEParamErr;

    std::int32_t status = kPDENoErr;
    for (const PDEControlItem* entry = table; entry != nullptr && entry->control != nullptr; ++entry) {
        if (entry->summaryKey == nullptr) continue;
        const std::int32_t line = addLine(localizedText(*bundle, entry->summaryKey),
                                          commonGetControlValueFromPPDWithNSString(entry), *dict, *order);
        if (line != kPDENoErr) status = line;
    }
    return status;
}

std::int32_t PDECommon::commonGetSummaryTextQuickColor(const char* key, const std::string& itemName,
                                                       plist::Dictionary* dict, plist::Array* order) {
    const auto bundle = panelBundle();
    if (!bundle) return kPDENoErr;
    if (dict == nullptr || order == nullptr) return kPDEParamErr;
    return addLine(localizedText(*bundle, key), itemName, *dict, *order);
}
