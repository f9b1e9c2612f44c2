// libFuzzer target: arbitrary variable bindings go to the spool, then the merge runs on the result
// against a small stored catalogue in a temporary home; spool, lists and file keep their bounds.
//
// Input: one byte of walk result code, then records until the input ends. A record: a flags byte
// (bit 0: the name starts with the table root and a column; bits 1-2: INTEGER, OCTET STRING, another
// type, an exception), a byte of further sub-identifiers (0-7) and two bytes for each, then the value:
// four bytes of integer, or a length byte (0-63) and the string bytes.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "discovery/merge.h"
#include "discovery/spool.h"
#include "profiles/catalogue_path.h"
#include "profiles/profile_store.h"

namespace {

constexpr std::uint64_t kRoot[] = {1, 3, 6, 1, 4, 1, 52731, 1, 1, 1, 1, 6, 13, 1, 1};
constexpr std::uint8_t kOtherTypes[] = {0x05, 0x06, 0x40, 0x41, 0x43};

// Reads the input front to back; every read past the end yields zero.
struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::uint8_t byte() { return size > 0 ? (--size, *data++) : 0; }
    bool empty() const { return size == 0; }
};

bool nameFieldIsClean(const char (&field)[kProfileNameBytes]) {
    const void* nul = std::memchr(field, 0, sizeof field);
    if (nul == nullptr) return false;
    for (auto* p = static_cast<const char*>(nul); p < field + sizeof field; ++p)
        if (*p != 0) return false;
    return true;
}

void checkList(const ProfileList& list) {
    if (list.iNum < 0 || list.iNum > kProfileListSlots) std::abort();
    for (const ProfileListItem& e : list.litem)
        if (!nameFieldIsClean(e.FileName) || !nameFieldIsClean(e.ProfileName)) std::abort();
}

// The temporary home and the catalogue that every run starts from: a few entries in several
// states, written once; the home is removed when the fuzzer ends.
struct FuzzHome {
    std::string path;
    std::string storedCatalogue;

    FuzzHome() {
        const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        path = std::string(base) + "/tq46-fuzz-XXXXXX";
        if (mkdtemp(path.data()) == nullptr) std::abort();
        std::filesystem::create_directories(path + "/Library/Preferences");
        setHomeDirectoryForCatalogue(path);
        auto lists = std::make_unique<ProfileList[]>(kListKinds);
        const struct { int kind, state, index, location; const char* file; } entries[] = {
            {0, 1, 1, 4, "A.ICC"}, {0, 4, 2, 5, "B.ICC"}, {0, 6, 503, 4, "HAND.ICC"},
            {1, 2, 3, 4, "C.ICC"}, {2, 3, 3, 4, "C.ICC"}, {2, 5, 0, 4, "Z.ICC"},
        };
        for (const auto& e : entries) {
            ProfileListItem& item = lists[e.kind].litem[lists[e.kind].iNum++];
            item.iInMenu = e.state;
            item.iIndexOnDevice = e.index;
            item.iLocation = e.location;
            std::strcpy(item.FileName, e.file);
        }
        if (QDPListWriteProfile_All(&lists[0], &lists[1], &lists[2]) != 0) std::abort();
        std::ifstream in(*cataloguePath(), std::ios::binary);
        storedCatalogue.assign(std::istreambuf_iterator<char>(in), {});
    }
    ~FuzzHome() {
        setHomeDirectoryForCatalogue(std::string());
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    FuzzHome(const FuzzHome&) = delete;
    FuzzHome& operator=(const FuzzHome&) = delete;
};

const FuzzHome& fuzzHome() {
    static const FuzzHome home;
    return home;
}

void spoolRecord(Input& in) {
    const std::uint8_t flags = in.byte();
    std::vector<std::uint64_t> name;
    if (flags & 1) {
        name.assign(std::begin(kRoot), std::end(kRoot));
        name.push_back(in.byte() % 9);
    }
    for (int n = in.byte() % 8; n > 0; --n) {
        const std::uint64_t low = in.byte();
        const std::uint64_t high = in.byte();
        name.push_back(high & 0x80 ? (low | high << 8) << 20 : (low | high << 8) % 600);
    }
    const int kind = (flags >> 1) & 3;
    std::vector<unsigned char> bytes;
    SpoolValue value{};
    if (kind == 1) {
        value.type = kSpoolTypeOctetString;
        for (int n = in.byte() % 64; n > 0; --n) bytes.push_back(in.byte());
        value.string = bytes.data();
        value.length = bytes.size();
    } else {
        value.type = kind == 0 ? kSpoolTypeInteger : kind == 2 ? kOtherTypes[in.byte() % 5] : 0x80;
        std::uint32_t integer = 0;
        for (int i = 0; i < 4; ++i) integer = integer << 8 | in.byte();
        value.integer = static_cast<std::int32_t>(integer);
    }
    vSpoolPlist(name.data(), name.size(), &value, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzHome& home = fuzzHome();
    std::ofstream(*cataloguePath(), std::ios::binary | std::ios::trunc) << home.storedCatalogue;

    Input in{data, size};
    const int result = in.byte() % 3;
    vSpoolPlist(nullptr, 0, nullptr, true);
    while (!in.empty()) spoolRecord(in);
    checkList(PlistForSpool);

    vRestructPlistSpool2Current(result);
    auto lists = std::make_unique<ProfileList[]>(kListKinds);
    if (QDPListReadProfile_All(&lists[0], &lists[1], &lists[2]) != 0) std::abort();
    for (int kind = 0; kind < kListKinds; ++kind) checkList(lists[kind]);
    return 0;
}
