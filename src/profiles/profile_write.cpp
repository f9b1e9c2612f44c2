// Writers of the catalogue: the write probe, the class dictionaries built from lists, and the
// replacement of the whole file by three lists or by one list over the two the file holds.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <string_view>

#include "plist/file_io.h"
#include "plist/unique_fd.h"
#include "plist/utf8.h"
#include "plist/xml_writer.h"
#include "profiles/catalogue_document.h"
#include "profiles/catalogue_keys.h"
#include "profiles/catalogue_path.h"
#include "profiles/catalogue_writer.h"
#include "profiles/profile_store.h"

namespace {

constexpr mode_t kCatalogueFileMode = 0664;

// Puts a name under its slot key, unless its bytes are no valid UTF-8 or hold a character that
// no XML document may hold; such a name reads back as an empty one.
void putName(plist::Dictionary& dict, std::string_view key, const char (&field)[kProfileNameBytes]) {
    const std::string_view text = nameFieldText(field);
    if (plist::firstNonXmlCharacter(text) == std::string_view::npos) dict.set(std::string(key), plist::Value(text));
}

// Opens the catalogue for appending, creating it when it is missing; `created` tells which happened.
// Never waits, whatever lies in the file's place.
int openForProbe(const std::string& path, bool* created) {
    constexpr int kFlags = O_RDWR | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    *created = false;
    const int fd = open(path.c_str(), kFlags);
    if (fd >= 0 || errno != ENOENT) return fd;
    const int newFd = open(path.c_str(), kFlags | O_CREAT | O_EXCL, kCatalogueFileMode);
    *created = newFd >= 0;
    return newFd;
}

}  // namespace

// 1 when the folder and the file may be written; a file created for the test is removed again.
int QDPListIsAdminProfile() {
    const auto path = cataloguePath();
    if (!path) return 0;
    // The file is replaced by renaming a new one over it, which needs write access to the folder.
    if (faccessat(AT_FDCWD, plist::folderOf(*path).c_str(), W_OK | X_OK, AT_EACCESS) != 0) return 0;
    bool created = false;
    {
        const plist::UniqueFd file(openForProbe(*path, &created));
        if (!file) return 0;
    }
    if (created) unlink(path->c_str());
    return 1;
}

bool prepareCatalogueWrite() {
    makeCatalogueFolder();
    return QDPListIsAdminProfile() == 1;
}

// Builds the class dictionary of one list with all 500 slots, and a dictionary holding it under the kind's key.
plist::DictionaryRef CreatePropsDictionary(int kind, const ProfileList* list, plist::DictionaryRef* classDict,
                                           plist::DictionaryRef* indexOnDevice, plist::DictionaryRef* inMenu,
                                           plist::DictionaryRef* profileClass, plist::DictionaryRef* location,
                                           plist::DictionaryRef* fileName, plist::DictionaryRef* profileName) {
    auto wrapper = plist::Dictionary::create();
    if (!list) return wrapper;
    auto classDictionary = plist::Dictionary::create();
    plist::DictionaryRef subs[kSlotFields];
    for (auto& sub : subs) {
        sub = plist::Dictionary::create();
        sub->reserve(kProfileListSlots);
    }
    auto& indexes = *subs[static_cast<int>(SlotField::IndexOnDevice)];
    auto& states = *subs[static_cast<int>(SlotField::InMenu)];
    auto& classes = *subs[static_cast<int>(SlotField::ProfileClass)];
    auto& locations = *subs[static_cast<int>(SlotField::Location)];
    auto& fileNames = *subs[static_cast<int>(SlotField::FileName)];
    auto& profileNames = *subs[static_cast<int>(SlotField::ProfileName)];
    for (int slot = 0; slot < kProfileListSlots; ++slot) {
        const ProfileListItem& item = list->litem[slot];
        indexes.set(std::string(slotKey(SlotField::IndexOnDevice, slot)), plist::Value(item.iIndexOnDevice));
        states.set(std::string(slotKey(SlotField::InMenu, slot)), plist::Value(item.iInMenu));
        classes.set(std::string(slotKey(SlotField::ProfileClass, slot)), plist::Value(item.iProfileClass));
        locations.set(std::string(slotKey(SlotField::Location, slot)), plist::Value(item.iLocation));
        putName(fileNames, slotKey(SlotField::FileName, slot), item.FileName);
        putName(profileNames, slotKey(SlotField::ProfileName, slot), item.ProfileName);
    }
    classDictionary->set(kCountKey, plist::Value(list->iNum));
    for (int field = 0; field < kSlotFields; ++field)
        classDictionary->set(kFieldKeys[field], plist::Value(subs[field]));

    plist::DictionaryRef* outs[] = {indexOnDevice, inMenu, profileClass, fileName, profileName, location};
    for (int field = 0; field < kSlotFields; ++field)
        if (outs[field]) *outs[field] = subs[field];
    if (classDict) *classDict = classDictionary;
    if (isListKind(kind)) wrapper->set(kClassKeys[kind], plist::Value(classDictionary));
    return wrapper;
}

int writeCatalogueLists(const ProfileList& rgb, const ProfileList& sim, const ProfileList& dst, bool flush) {
    const auto path = cataloguePath();
    if (!path) return -1;
    const ProfileList* lists[kListKinds] = {&rgb, &sim, &dst};
    auto root = plist::Dictionary::create();
    for (int kind = 0; kind < kListKinds; ++kind) {
        plist::DictionaryRef classDict;
        CreatePropsDictionary(kind, lists[kind], &classDict, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        root->set(kClassKeys[kind], plist::Value(classDict));
    }
    root->set(cPlistVersionKey, plist::Value(kPlistVersion));
    auto tree = std::make_shared<const plist::Value>(std::move(root));
    auto bytes = plist::writeXml(*tree);
    if (!bytes || !plist::replaceFileAtomically(*path, *bytes, kCatalogueFileMode, flush)) return -1;
    // The next reads, the menus' after a walk in particular, start from the tree just written.
    rememberWrittenCatalogue(*path, std::move(*bytes), std::move(tree));
    return 0;
}

// Replaces the file with the three lists, flushed to disk.
int QDPListWriteProfile_All(const ProfileList* rgb, const ProfileList* sim, const ProfileList* dst) {
    if (!rgb || !sim || !dst) return -1;
    if (!prepareCatalogueWrite()) return -1;
    return writeCatalogueLists(*rgb, *sim, *dst, true);
}

// Replaces one list in the file, keeping the other two as the file holds them; hands out all three.
int QDPListWriteProfile_Dict(const ProfileList* list, int kind, ProfileList* rgb, ProfileList* sim, ProfileList* dst) {
    ProfileList stored[kListKinds];
    for (auto& s : stored) zeroProfileList(s);
    QDPListReadProfile_All(&stored[kProfileListRGB], &stored[kProfileListSIM], &stored[kProfileListDST]);
    ProfileList* outs[kListKinds] = {rgb, sim, dst};
    for (int k = 0; k < kListKinds; ++k)
        if (outs[k]) *outs[k] = stored[k];
    if (!list || !isListKind(kind)) return -1;
    stored[kind] = *list;
    const int result =
        QDPListWriteProfile_All(&stored[kProfileListRGB], &stored[kProfileListSIM], &stored[kProfileListDST]);
    if (outs[kind]) *outs[kind] = *list;
    return result;
}
