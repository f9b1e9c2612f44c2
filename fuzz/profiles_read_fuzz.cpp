// Fuzz target for the catalogue readers: each input becomes the catalogue file of a temporary home,
// every reader runs over it, and the lists they fill must keep the record invariants.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "profiles/catalogue_path.h"
#include "profiles/catalogue_state.h"
#include "profiles/catalogue_writer.h"
#include "profiles/profile_store.h"

namespace {

std::string& homeDir() {
    static std::string dir;
    return dir;
}

void removeHome() {
    std::error_code ignored;
    std::filesystem::remove_all(homeDir(), ignored);
}

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

ProfileList zeroed() {
    ProfileList list;
    zeroProfileList(list);
    return list;
}

// A name field holds a NUL within its bytes and only zero bytes after it.
bool nameIsClean(const char (&field)[kProfileNameBytes]) {
    const std::size_t n = strnlen(field, kProfileNameBytes);
    if (n == kProfileNameBytes) return false;
    for (std::size_t i = n; i < kProfileNameBytes; ++i)
        if (field[i] != '\0') return false;
    return true;
}

// Checks a list after a reader: untouched on failure; otherwise the entries in use packed below a
// count within the slots, clean names, and no availability value, which the file never holds.
void checkList(const ProfileList& list, int result) {
    if (result != 0) {
        check(sameProfileList(list, zeroed()), "a failed read changed the list");
        return;
    }
    check(list.iNum >= 0 && list.iNum <= kProfileListSlots, "iNum within 0..500");
    for (int slot = 0; slot < kProfileListSlots; ++slot)
        check((list.litem[slot].iInMenu != kInMenuEmpty) == (slot < list.iNum), "entries in use packed below iNum");
    for (const auto& item : list.litem) {
        check(nameIsClean(item.FileName), "FileName NUL-terminated with zero tail");
        check(nameIsClean(item.ProfileName), "ProfileName NUL-terminated with zero tail");
        check(item.iDriver == 0, "iDriver stays 0");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/tq46-profiles-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    homeDir() = pattern;
    std::atexit(removeHome);
    setHomeDirectoryForCatalogue(homeDir());
    if (!makeCatalogueFolder()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(*cataloguePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ProfileList rgb = zeroed(), sim = zeroed(), dst = zeroed();
    const int all = QDPListReadProfile_All(&rgb, &sim, &dst);
    checkList(rgb, all);
    checkList(sim, all);
    checkList(dst, all);
    check((catalogueState() == CatalogueState::Readable) == (all == 0), "state agrees with the reader");

    for (int kind = -1; kind <= 3; ++kind) {
        ProfileList one = zeroed(), pap = zeroed();
        const int dict = QDPListReadProfile_Dict(&one, kind);
        checkList(one, dict);
        checkList(pap, QDPListReadProfile_Dict_Pap(&pap, kind));
        if (all == 0 && dict == 0) {
            const ProfileList& same = kind == 0 ? rgb : kind == 1 ? sim : dst;
            check(sameProfileList(one, same), "one list reads as in all three");
        }
    }

    plist::DictionaryRef classes[3];
    if (QDPListMappingGetMainDict_FromPlist(&classes[0], &classes[1], &classes[2]) == 0) {
        for (const auto& classDict : classes) {
            plist::DictionaryRef subs[6];
            std::int32_t count = 0;
            QDPListMappingGetSubDict(classDict.get(), &subs[0], &subs[1], &subs[2], &subs[3], &subs[4], &subs[5],
                                     &count);
        }
    }

    if (all == 0) {
        // What was read survives a write and a second read unchanged.
        check(writeCatalogueLists(rgb, sim, dst, false) == 0, "writing what was read");
        ProfileList rgb2 = zeroed(), sim2 = zeroed(), dst2 = zeroed();
        check(QDPListReadProfile_All(&rgb2, &sim2, &dst2) == 0, "reading what was written");
        check(sameProfileList(rgb, rgb2) && sameProfileList(sim, sim2) && sameProfileList(dst, dst2),
              "a write and read of read lists changes nothing");
    }
    return 0;
}
