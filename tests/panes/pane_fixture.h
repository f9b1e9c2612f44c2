// Helpers of the pane tests: a pane whose outlets hold new widgets of the classes its template
// asks for, the stand-in PPD opened as a host opens it, and a catalogue to fill in a temporary home.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "panes/control_template.h"
#include "printing/ppd_document.h"
#include "profiles/catalogue_path.h"
#include "profiles/profile_store.h"
#include "support/catalogue_home.h"
#include "toolkit/button.h"
#include "toolkit/popup_button.h"
#include "toolkit/tab_view.h"
#include "toolkit/text_label.h"

// A new widget of the class a control of `kind` has; a tab view gets the four tabs of the pane.
inline std::shared_ptr<tk::View> widgetForKind(std::int32_t kind) {
    switch (kind) {
    case kPDEItemPopUp:
        return std::make_shared<tk::PopUpButton>();
    case kPDEItemCheckBox:
        return std::make_shared<tk::Button>(tk::ButtonType::CheckBox);
    case kPDEItemStaticText:
        return std::make_shared<tk::TextLabel>();
    case kPDEItemTabView: {
        auto tabs = std::make_shared<tk::TabView>();
        for (const char* id : {"image", "text", "graphics", "simulation"}) {
            auto item = std::make_shared<tk::TabViewItem>(id);
            item->setView(std::make_shared<tk::View>());
            tabs->addTabViewItem(item);
        }
        return tabs;
    }
    default:
        return std::make_shared<tk::Button>(tk::ButtonType::Push);
    }
}

// A pane of class P with every outlet of `rows` connected to a new widget, a subview of the pane.
template <class P>
std::shared_ptr<P> connectedPane(ControlTemplate rows) {
    auto pane = std::make_shared<P>();
    for (const PDEControlTemplate& row : rows) {
        if (row.outlet == nullptr) continue;
        auto widget = widgetForKind(row.kind);
        pane->addSubview(widget);
        EXPECT_TRUE(pane->setOutlet(row.outlet, widget)) << row.outlet;
    }
    return pane;
}

// The control of entry `index` of `pane`'s table, as a W.
template <class W, class P>
W* controlAt(const P& pane, int index) {
    return dynamic_cast<W*>(pane.getControlData()[index].control);
}

// The stand-in PPD of the family, opened and with its defaults marked.
inline std::optional<printing::PpdDocument> standInPpd() {
    std::string error;
    auto ppd = printing::PpdDocument::open(std::string(TQ46_SOURCE_DIR) + "/resources/ppd/TQ46-2.ppd", &error);
    if (!ppd) ADD_FAILURE() << error;
    return ppd;
}

// A catalogue entry shown in the profile menus.
inline ProfileListItem shownProfile(const char* fileName, const char* profileName, std::int32_t location) {
    ProfileListItem item;
    zeroProfileItem(item);
    item.iIndexOnDevice = 1;
    item.iInMenu = kInMenuDeviceShown;
    item.iProfileClass = 1;
    std::snprintf(item.FileName, sizeof item.FileName, "%s", fileName);
    std::snprintf(item.ProfileName, sizeof item.ProfileName, "%s", profileName);
    item.iLocation = location;
    return item;
}

// Writes the catalogue of the current home: `rgb` as the RGB source list, the other lists empty.
inline void writeRgbCatalogue(std::initializer_list<ProfileListItem> rgb) {
    auto lists = std::make_unique<ProfileList[]>(kListKinds);
    for (int i = 0; i < kListKinds; ++i) zeroProfileList(lists[i]);
    for (const ProfileListItem& item : rgb) lists[0].litem[lists[0].iNum++] = item;
    ASSERT_TRUE(makeCatalogueFolder());
    ASSERT_EQ(QDPListWriteProfile_All(&lists[0], &lists[1], &lists[2]), 0);
}
