// Readers of the catalogue: the three lists from the file into caller-owned records, the variant for
// printers that are never queried, the count repair, and the typed entry readers with their fallbacks.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "profiles/catalogue_document.h"
#include "profiles/catalogue_keys.h"
#include "profiles/profile_store.h"
#include "profiles/slot_cursor.h"
#include "plist/utf8.h"

namespace {

// Stores a value that is an integer within 32 bits; any other value leaves `*value` as it was.
void storeInt32(const plist::Value& v, std::int32_t* value) {
    if (v.type() != plist::Type::Integer) return;
    const std::int64_t i = *v.integer();
    if (i >= INT32_MIN && i <= INT32_MAX) *value = static_cast<std::int32_t>(i);
}

// Stores a string's UTF-8 text up to a NUL, cut on a character boundary to fit `size` with its NUL,
// and zeroes the rest of the buffer; a text that is no valid UTF-8, or holds a character that no XML
// document may hold (a control character from a printer), stores the empty string.
void storeName(const plist::Value& v, char* buffer, std::size_t size) {
    if (size == 0) return;
    std::string_view text;
    if (const std::string* s = v.string()) text = std::string_view(*s).substr(0, s->find('\0'));
    if (plist::firstNonXmlCharacter(text) != std::string_view::npos) text = {};
    const std::size_t n = plist::utf8PrefixLength(text, size - 1);
    text.copy(buffer, n);
    std::memset(buffer + n, 0, size - n);
}

// One cursor per field over the six sub-dictionaries of a class dictionary that has them all.
class SlotReader {
public:
    explicit SlotReader(const plist::Dictionary& classDict)
        : cursors_{
              SlotCursor(sub(classDict, SlotField::IndexOnDevice)), SlotCursor(sub(classDict, SlotField::InMenu)),
              SlotCursor(sub(classDict, SlotField::ProfileClass)),  SlotCursor(sub(classDict, SlotField::FileName)),
              SlotCursor(sub(classDict, SlotField::ProfileName)),   SlotCursor(sub(classDict, SlotField::Location))} {}

    // The value of `field` in slot `slot`, or null when the file lacks the slot key.
    const plist::Value* find(SlotField field, int slot) {
        return cursors_[static_cast<std::size_t>(field)].find(slotKey(field, slot));
    }

    // Stores the slot's integer, 0 when its value is no usable integer; without the key the field stays.
    void readInt(SlotField field, int slot, std::int32_t* target) {
        if (const plist::Value* v = find(field, slot)) {
            std::int32_t value = 0;
            storeInt32(*v, &value);
            *target = value;
        }
    }

    void readName(SlotField field, int slot, char* target) {
        if (const plist::Value* v = find(field, slot)) storeName(*v, target, kProfileNameBytes);
    }

    // Reads every field of input slot `slot` except the in-menu state into `item`.
    void readDetails(int slot, ProfileListItem& item) {
        readInt(SlotField::IndexOnDevice, slot, &item.iIndexOnDevice);
        readInt(SlotField::ProfileClass, slot, &item.iProfileClass);
        readName(SlotField::FileName, slot, item.FileName);
        readName(SlotField::ProfileName, slot, item.ProfileName);
        readInt(SlotField::Location, slot, &item.iLocation);
    }

private:
    static const plist::Dictionary& sub(const plist::Dictionary& classDict, SlotField field) {
        return *classDict.find(fieldKey(field))->dictionary();
    }
    std::array<SlotCursor, kSlotFields> cursors_;
};

// Stores the class dictionary's "iNum" and repairs the count against the entries in use. Entries
// are packed first: the repair assumes packed entries and would erase those behind a hole in a
// damaged file, leaving a count above the entries kept, so that every further read lost more.
void finishList(const plist::Dictionary& classDict, ProfileList& list) {
    ReadDictionaryIntEntry(&classDict, kCountKey, &list.iNum);
    QDPListPaddingProfile_Dict(&list);
    QDPlistCheckWithInMenu_Dict(&list);
}

// Fills `list` slot by slot from a class dictionary that has all six sub-dictionaries.
void fillList(const plist::Dictionary& classDict, ProfileList& list) {
    SlotReader reader(classDict);
    for (int slot = 0; slot < kProfileListSlots; ++slot) {
        ProfileListItem& item = list.litem[slot];
        reader.readInt(SlotField::InMenu, slot, &item.iInMenu);
        reader.readDetails(slot, item);
    }
    finishList(classDict, list);
}

// As fillList, dropping hidden entries present on the printer and making shown ones hand-managed.
void fillListPap(const plist::Dictionary& classDict, ProfileList& list) {
    SlotReader reader(classDict);
    int out = 0;
    for (int slot = 0; slot < kProfileListSlots; ++slot) {
        ProfileListItem& item = list.litem[out];
        if (const plist::Value* v = reader.find(SlotField::InMenu, slot)) {
            std::int32_t inMenu = 0;
            storeInt32(*v, &inMenu);
            if (inMenu == kInMenuPresentHidden) continue;
            item.iInMenu = inMenu == kInMenuPresentShown ? kInMenuManualShown : inMenu;
        }
        reader.readDetails(slot, item);
        ++out;
    }
    finishList(classDict, list);
}

using FillFunction = void (*)(const plist::Dictionary&, ProfileList&);

// Loads the catalogue and fills one list of `kind` with `fill`; -1 leaves the list untouched.
int readOneList(ProfileList* list, int kind, FillFunction fill) {
    if (!list || !isListKind(kind)) return -1;
    const auto root = loadCatalogueRoot();
    if (!root) return -1;
    const plist::Dictionary* classDict = usableClassDictionary(*root, kind);
    if (!classDict) return -1;
    fill(*classDict, *list);
    return 0;
}

}  // namespace

// Fills the three lists from the file; all three lists must be there, or none is touched.
int QDPListReadProfile_All(ProfileList* rgb, ProfileList* sim, ProfileList* dst) {
    if (!rgb || !sim || !dst) return -1;
    const auto root = loadCatalogueRoot();
    if (!root) return -1;
    const plist::Dictionary* classes[kListKinds] = {usableClassDictionary(*root, kProfileListRGB),
                                                    usableClassDictionary(*root, kProfileListSIM),
                                                    usableClassDictionary(*root, kProfileListDST)};
    if (std::find(std::begin(classes), std::end(classes), nullptr) != std::end(classes)) return -1;
    fillList(*classes[kProfileListRGB], *rgb);
    fillList(*classes[kProfileListSIM], *sim);
    fillList(*classes[kProfileListDST], *dst);
    return 0;
}

// Fills one list of the given kind from the file.
int QDPListReadProfile_Dict(ProfileList* list, int kind) { return readOneList(list, kind, fillList); }

// As QDPListReadProfile_Dict, without hidden printer profiles (2) and with shown ones (4) as 6.
int QDPListReadProfile_Dict_Pap(ProfileList* list, int kind) { return readOneList(list, kind, fillListPap); }

// Sets iNum to the number of entries in use and clears every slot from that number on, when they disagree.
void QDPlistCheckWithInMenu_Dict(ProfileList* list) {
    if (!list) return;
    const auto inUse = std::count_if(std::begin(list->litem), std::end(list->litem),
                                     [](const ProfileListItem& item) { return item.iInMenu != kInMenuEmpty; });
    const auto count = static_cast<std::int32_t>(inUse);
    if (count == list->iNum) return;
    for (int slot = count; slot < kProfileListSlots; ++slot) zeroProfileItem(list->litem[slot]);
    list->iNum = count;
}

// Stores the key's value when it is an integer within 32 bits; otherwise leaves the integer alone.
void ReadDictionaryIntEntry(const plist::Dictionary* dict, const char* key, std::int32_t* value) {
    if (!dict || !key || !value) return;
    if (const plist::Value* v = dict->find(key)) storeInt32(*v, value);
}

// Stores the key's UTF-8 text cut on a character boundary with a zero tail; text that is none gives "".
void ReadDictionaryStringEntry(const plist::Dictionary* dict, const char* key, char* buffer, std::size_t size) {
    if (!dict || !key || !buffer) return;
    if (const plist::Value* v = dict->find(key)) storeName(*v, buffer, size);
}

// Hands out deep copies of the file's three class dictionaries; -1 when one is missing.
int QDPListMappingGetMainDict_FromPlist(plist::DictionaryRef* rgb, plist::DictionaryRef* sim,
                                        plist::DictionaryRef* dst) {
    const auto root = loadCatalogueRoot();
    if (!root || !root->dictionary()) return -1;
    plist::DictionaryRef* outs[kListKinds] = {rgb, sim, dst};
    const plist::Dictionary* classes[kListKinds] = {};
    for (int kind = 0; kind < kListKinds; ++kind) {
        const plist::Value* v = root->dictionary()->find(kClassKeys[kind]);
        if (!v || !v->dictionary()) return -1;
        classes[kind] = v->dictionary().get();
    }
    for (int kind = 0; kind < kListKinds; ++kind)
        if (outs[kind]) *outs[kind] = classes[kind]->deepCopy();
    return 0;
}

// Hands out the six sub-dictionaries and the count of a class dictionary; -1 unless all six exist.
int QDPListMappingGetSubDict(const plist::Dictionary* classDict, plist::DictionaryRef* indexOnDevice,
                             plist::DictionaryRef* inMenu, plist::DictionaryRef* profileClass,
                             plist::DictionaryRef* location, plist::DictionaryRef* fileName,
                             plist::DictionaryRef* profileName, std::int32_t* count) {
    if (!classDict) return -1;
    const std::pair<const char*, plist::DictionaryRef*> subs[] = {
        {cIndexOnDeviceKey, indexOnDevice}, {cInMenuKey, inMenu},     {cProfileClassKey, profileClass},
        {cLocationKey, location},           {cFileNameKey, fileName}, {cProfileNameKey, profileName},
    };
    int found = 0;
    for (const auto& [key, out] : subs) {
        const plist::Value* v = classDict->find(key);
        const plist::DictionaryRef sub = v ? v->dictionary() : nullptr;
        if (sub) ++found;
        if (out) *out = sub;
    }
    ReadDictionaryIntEntry(classDict, kCountKey, count);
    return found == kSlotFields ? 0 : -1;
}
