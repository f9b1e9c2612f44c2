// Helpers of the control-table tests: widgets owned beside a hand-built table, fixture and stand-in
// PPD paths, the bundle's texts, and a throw-away home whose catalogue the profile menus read.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controltable/pde_common.h"
#include "ppd_test_binding.h"
#include "profiles/profile_store.h"
#include "support/catalogue_home.h"
#include "toolkit/bundle.h"
#include "toolkit/button.h"
#include "toolkit/popup_button.h"
#include "toolkit/tab_view.h"
#include "toolkit/text_label.h"

// The text the test's own bundle shows for `key`, as the panel code looks it up.
inline std::string localized(const char* key) {
    auto bundle = tk::Bundle::bundleForAddress(reinterpret_cast<const void*>(&localized));
    return bundle ? bundle->localizedStringForKey(key) : std::string("(no bundle)");
}

inline std::string fixturePpd(const char* name) { return std::string(TQ46_TEST_FIXTURES) + "/" + name; }
inline std::string standInPpd(const char* name) { return std::string(TQ46_SOURCE_DIR) + "/resources/ppd/" + name; }

// A control table built by hand: widgets are owned here, entries are added in order and the
// terminator is kept at the end.
class HandTable {
public:
    HandTable() { entries_.push_back(controlTableTerminator()); }

    // Adds an entry for a new widget of class W and returns the widget.
    template <class W, class... Args>
    W* add(std::int32_t kind, const char* ppdKeyword, const char* titleKey = nullptr, const char* summaryKey = nullptr,
           std::int16_t profileMenu = kProfileMenuNone, Args&&... args) {
        auto widget = std::make_shared<W>(std::forward<Args>(args)...);
        widgets_.push_back(widget);
        PDEControlItem entry;
        entry.control = widget.get();
        entry.kind = kind;
        entry.ppdKeyword = ppdKeyword;
        entry.titleKey = titleKey;
        entry.summaryKey = summaryKey;
        entry.profileMenu = profileMenu;
        entries_.insert(entries_.end() - 1, entry);
        return widget.get();
    }
    tk::PopUpButton* popUp(const char* keyword, const char* summaryKey = nullptr, std::int16_t profileMenu = 0) {
        return add<tk::PopUpButton>(kPDEItemPopUp, keyword, nullptr, summaryKey, profileMenu);
    }
    tk::Button* checkBox(const char* keyword, const char* summaryKey = nullptr) {
        return add<tk::Button>(kPDEItemCheckBox, keyword, nullptr, summaryKey, kProfileMenuNone, tk::ButtonType::CheckBox);
    }

    // Builds every bound entry's choice list from `ppd`, as a pane builds its table.
    void buildChoices(ppd_file_s* ppd) {
        for (auto& entry : entries_)
            if (entry.control != nullptr && entry.ppdKeyword[0] != '\0')
                PDECommon::commonGetPPDArrayForUIOption(ppd, entry.ppdKeyword, &entry.choiceList);
    }

    PDEControlItem* table() { return entries_.data(); }
    PDEControlItem& entry(std::size_t i) { return entries_[i]; }

private:
    std::vector<std::shared_ptr<tk::View>> widgets_;
    std::vector<PDEControlItem> entries_;
};

// A profile entry as the catalogue holds it.
inline ProfileListItem profileItem(std::int32_t inMenu, const char* file, const char* name, std::int32_t location) {
    ProfileListItem item;
    zeroProfileItem(item);
    item.iInMenu = inMenu;
    item.iProfileClass = 2;
    std::strncpy(item.FileName, file, kProfileNameBytes - 1);
    std::strncpy(item.ProfileName, name, kProfileNameBytes - 1);
    item.iLocation = location;
    return item;
}

// Tests with a temporary home for the catalogue, its folder made, for as long as each test runs.
class TemporaryHome : public ::testing::Test {
protected:
    // Writes the three lists to the catalogue of the temporary home.
    static void writeCatalogue(const std::vector<ProfileListItem>& rgb, const std::vector<ProfileListItem>& sim,
                               const std::vector<ProfileListItem>& dst) {
        auto lists = std::make_unique<ProfileList[]>(kListKinds);
        const std::vector<ProfileListItem>* items[kListKinds] = {&rgb, &sim, &dst};
        for (int k = 0; k < kListKinds; ++k) {
            zeroProfileList(lists[k]);
            for (const auto& item : *items[k]) lists[k].litem[lists[k].iNum++] = item;
        }
        ASSERT_EQ(QDPListWriteProfile_All(&lists[0], &lists[1], &lists[2]), 0);
    }

    CatalogueHome home_{CatalogueHome::Folders::WithPreferences};
};
