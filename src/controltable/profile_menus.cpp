// Profile items of the profile menus: after its PPD choices, each profile menu lists the shown
// profiles of its class from the catalogue, titled by file name, profile name and location.
#include <memory>
#include <string_view>

#include "controltable/control_access.h"
#include "controltable/panel_bundle.h"
#include "controltable/pde_common.h"
#include "controltable/profile_paths.h"
#include "profiles/profile_store.h"
#include "plist/utf8.h"
#include "toolkit/bundle.h"

namespace {

// Localisation key of the location word of a profile's title; "" for no word.
constexpr const char* locationWordKey(std::int32_t location) {
    switch (location) {
        case kLocationDisk: return "Disk";
        case kLocationCard: return "Card";
        default: return "";
    }
}

constexpr std::size_t kMaxTitleBytes = 255;

// The three catalogue lists, in the order the catalogue reader fills them.
struct CatalogueLists {
    ProfileList rgb, sim, dst;
};

const ProfileList* listOfKind(const CatalogueLists& lists, int kind) {
    switch (kind) {
        case kProfileListRGB: return &lists.rgb;
        case kProfileListSIM: return &lists.sim;
        case kProfileListDST: return &lists.dst;
        default: return nullptr;
    }
}

// "file(profile)location", cut to 255 bytes without splitting a character.
std::string profileTitle(const ProfileListItem& profile, std::string_view locationWord) {
    std::string title(nameFieldText(profile.FileName));
    title += '(';
    title += nameFieldText(profile.ProfileName);
    title += ')';
    title += locationWord;
    title.resize(plist::utf8PrefixLength(title, kMaxTitleBytes));
    return title;
}

// The localised location word of a profile, "" for a location without one. Without a string table
// the word stays its key, so that the profile keeps its place among the menu's items.
std::string locationWord(const tk::Bundle* bundle, std::int32_t location, std::int32_t* status) {
    const char* key = locationWordKey(location);
    if (key[0] == '\0') return std::string();
    if (bundle != nullptr)
        if (auto word = localizedText(*bundle, key)) return *word;
    *status = kPDEParamErr;
    return key;
}

}  // namespace

std::int32_t PDECommon::commonAddMenuFromProfilePlist(PDEControlItem* table) {
    auto lists = std::make_unique<CatalogueLists>();  // value-initialised: zero-filled
    const int read = QDPListReadProfile_All(&lists->rgb, &lists->sim, &lists->dst);
    if (read != 0) return read;

    const auto bundle = panelBundle();
    std::int32_t status = kPDENoErr;
    for (PDEControlItem* entry = table; entry != nullptr && entry->control != nullptr; ++entry) {
        const ProfileList* list = listOfKind(*lists, profileListKindOfMenu(entry->profileMenu));
        tk::PopUpButton* menu = popUpOf(entry);
        if (list == nullptr || menu == nullptr) {
            status = kPDEParamErr;
            continue;
        }
        forEachShownProfile(*list, [&](const ProfileListItem& profile, int) {
            menu->addItemWithTitle(profileTitle(profile, locationWord(bundle.get(), profile.iLocation, &status)));
            return true;
        });
    }
    return status;
}
