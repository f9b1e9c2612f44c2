// Control-table operations: the compound table, the supported-keyword list, titles from the string
// table, PPD defaults, control values and their constraint-rule (CST) form, and typed look-ups.
#include <algorithm>
#include <new>

#include "controltable/ascii_text.h"
#include "controltable/control_access.h"
#include "controltable/panel_bundle.h"
#include "controltable/pde_common.h"
#include "toolkit/bundle.h"
#include "toolkit/tab_view.h"
#include "toolkit/text_label.h"

namespace {

// Localisation keys of the tab labels, by tab position; later tabs repeat the last key.
constexpr const char* kTabLabelKeys[] = {"Image", "Text", "Graphics", "Simulation"};

// Number of entries of `table` before its first kPDEItemEnd entry.
std::size_t entriesBeforeEnd(const PDEControlItem* table) {
    // A null table counts as empty. Any other table must contain a kPDEItemEnd entry, as nothing
    // else stops the loop.
    std::size_t n = 0;
    if (table != nullptr)
        while (table[n].kind != kPDEItemEnd) ++n;
    return n;
}

// Labels every tab of `tabs` from the string table of `bundle`.
void labelTabs(tk::TabView& tabs, const tk::Bundle& bundle) {
    constexpr int lastKey = static_cast<int>(std::size(kTabLabelKeys)) - 1;
    for (int i = 0; i < tabs.numberOfTabViewItems(); ++i) {
        auto item = tabs.tabViewItemAtIndex(i);
        // With four keys, a fifth tab (index 4) is clamped to index 3 and labelled from
        // "Simulation".
        const auto label = localizedText(bundle, kTabLabelKeys[std::min(i, lastKey)]);
        if (item && label) item->setLabel(*label);
    }
}

}  // namespace

PDEControlItem* PDECommon::commonControlTableCompound(PDEControlItem* const* tables, std::int32_t count) {
    std::size_t sum = 0;
    for (std::int32_t t = 0; tables != nullptr && t < count; ++t) sum += entriesBeforeEnd(tables[t]);

    // One slot more than the entries, for the terminator: tables of 3 and 2 entries give 6 slots
    // with the end at index 5. Null `tables` or a count of zero still yields a valid table holding
    // just the terminator.
    auto* compound = new (std::nothrow) PDEControlItem[sum + 1];
    if (compound == nullptr) return nullptr;
    std::size_t at = 0;
    for (std::int32_t t = 0; tables != nullptr && t < count; ++t) {
        const std::size_t n = entriesBeforeEnd(tables[t]);
        std::copy(tables[t], tables[t] + n, compound + at);
        at += n;
    }
    compound[sum] = controlTableTerminator();
    return compound;
}

std::int32_t PDECommon::commonAddPPDArray(std::vector<std::string>* array, const PDEControlItem* table) {
    if (array == nullptr) return kPDEParamErr;
    std::int32_t status = kPDENoErr;
    // This walk, like the others below, ends at the first entry without a control, whatever its
    // kind, whereas the compound table is measured by kPDEItemEnd.
    for (const PDEControlItem* entry = table; entry != nullptr && entry->control != nullptr; ++entry) {
        if (!isBound(*entry)) continue;
        if (!isAsciiText(entry->ppdKeyword)) {
            // The bad keyword is skipped and the walk goes on, so the array may have gained
            // entries even when an error is returned.
            status = kPDEParamErr;
            continue;
        }
        // Appends to what the array already holds and does not look for duplicates.
        array->emplace_back(entry->ppdKeyword);
    }
    return status;
}

void PDECommon::commonBuildPDEItem(PDEControlItem* table, ppd_file_s* ppd) {
    for (PDEControlItem* entry = table; entry != nullptr && entry->control != nullptr; ++entry) {
        commonSetControlTitleFromLocalizeString(entry);
        if (entry->kind == kPDEItemPopUp) commonReBuildMenuFromPPD(ppd, entry);
    }
}

void PDECommon::commonSetControlTitleFromLocalizeString(PDEControlItem* entry) {
    if (entry == nullptr || entry->control == nullptr) return;
    const auto bundle = panelBundle();
    if (!bundle) return;
    const auto title = localizedText(*bundle, entry->titleKey);
    // Without a bundle or a usable key the control keeps the title it has.
    if (!title) return;

    switch (entry->kind) {
        case kPDEItemStaticText:
            if (auto* label = dynamic_cast<tk::TextLabel*>(entry->control)) label->setStringValue(*title);
            break;
        case kPDEItemCheckBox:
        case kPDEItemButton:
            if (auto* button = dynamic_cast<tk::Button*>(entry->control)) button->setTitle(*title);
            break;
        case kPDEItemTabView:
            // For a tab view the title only decides whether to go on; the labels themselves come
            // from kTabLabelKeys.
            if (auto* tabs = dynamic_cast<tk::TabView*>(entry->control)) labelTabs(*tabs, *bundle);
            break;
        default:
            break;
    }
}

void PDECommon::commonDefaultFromPPDInfo(PDEControlItem* table) {
    // Entries without a PPD keyword keep their current value.
    for (PDEControlItem* entry = table; entry != nullptr && entry->control != nullptr; ++entry)
        if (isBound(*entry)) commonSetControlValueWithSInt32(entry, commonGetDefualtValueFromPPDWithSInt32(entry));
}

std::int32_t PDECommon::commonGetControlValueWithSInt32(const PDEControlItem* entry) {
    if (const auto* menu = popUpOf(entry)) return menu->indexOfSelectedItem();
    if (const auto* box = checkBoxOf(entry)) return box->state();
    // Other kinds, null entries and controls of an unexpected class read as 0, which a caller
    // cannot tell from the first menu item or a cleared check box.
    return 0;
}

void PDECommon::commonSetControlValueWithSInt32(PDEControlItem* entry, std::int32_t value) {
    if (auto* menu = popUpOf(entry)) {
        // An index past the last item leaves the selection as it was: in a menu of 4 items, 4 is
        // ignored.
        if (value < menu->numberOfItems()) menu->selectItemAtIndex(value);
    } else if (auto* box = checkBoxOf(entry)) {
        box->setState(value);
    }
}

std::int32_t PDECommon::commonConvertToCSTValue(const PDEControlItem* entry, std::int32_t value) {
    if (entry == nullptr || entry->kind != kPDEItemPopUp) return value;
    // Constraint rules count menu items from 1 and keep 0 for no selection: index 0 becomes 1,
    // index 2 becomes 3, and -1 becomes 0. Other kinds pass unchanged.
    return value < 0 ? 0 : value + 1;
}

std::int32_t PDECommon::commonConvertFromCSTValue(const PDEControlItem* entry, std::int32_t value) {
    if (entry == nullptr || entry->kind != kPDEItemPopUp) return value;
    // Reverses the shift, 3 giving index 2, but 0 also gives index 0, so "no selection" comes back
    // as the first item.
    return value >= 1 ? value - 1 : 0;
}

bool PDECommon::commonCFTypeIsValid(const plist::Value* object, plist::Type type) {
    return object != nullptr && object->type() == type;
}

plist::DictionaryRef PDECommon::commonCFDictionaryGetValueWithType(const plist::Value* dictionary, const char* key) {
    if (!commonCFTypeIsValid(dictionary, plist::Type::Dictionary) || key == nullptr) return nullptr;
    const plist::DictionaryRef& dict = dictionary->dictionary();
    // An empty outer dictionary gives null just as a missing key does, while an empty nested
    // dictionary is returned as it is.
    if (!dict || dict->empty()) return nullptr;
    const plist::Value* value = dict->find(key);
    if (!commonCFTypeIsValid(value, plist::Type::Dictionary)) return nullptr;
    return value->dictionary();
}
