// Speed of the catalogue store on a full catalogue (3 lists x 500 entries in use) in a temporary home:
// the readers and writers against a bare pugixml parse of the same bytes in memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "plist/file_io.h"
#include "profiles/catalogue_path.h"
#include "profiles/catalogue_writer.h"
#include "profiles/profile_store.h"

namespace {

// A temporary home for the whole run, set through the store's seam and removed at the end.
class BenchHome {
public:
    BenchHome() {
        char pattern[] = "/tmp/tq46-profiles-bench-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        dir_ = pattern;
        setHomeDirectoryForCatalogue(dir_);
        makeCatalogueFolder();
    }
    ~BenchHome() {
        setHomeDirectoryForCatalogue(std::string());
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

private:
    std::string dir_;
};

const BenchHome kHome;

// Three full lists; `variant` changes one letter of every file name, keeping the file's size.
struct Lists {
    ProfileList rgb, sim, dst;
};

const Lists& fullLists(int variant) {
    static Lists lists[2];
    static bool built = false;
    if (!built) {
        for (int v = 0; v < 2; ++v) {
            ProfileList* kinds[] = {&lists[v].rgb, &lists[v].sim, &lists[v].dst};
            for (int kind = 0; kind < kListKinds; ++kind) {
                ProfileList& list = *kinds[kind];
                zeroProfileList(list);
                for (int slot = 0; slot < kProfileListSlots; ++slot) {
                    ProfileListItem& item = list.litem[slot];
                    item.iIndexOnDevice = slot + 1;
                    item.iInMenu = 1 + slot % 6;
                    item.iProfileClass = kind == 0 ? 1 + slot % 2 : 3;
                    item.iLocation = slot % 2 ? kLocationCard : kLocationDisk;
                    std::snprintf(item.FileName, sizeof item.FileName, "PRO%c%04d.ICC", v ? 'G' : 'F', slot);
                    std::snprintf(item.ProfileName, sizeof item.ProfileName, "Profile %04d", slot);
                }
                list.iNum = kProfileListSlots;
            }
        }
        built = true;
    }
    return lists[variant];
}

// Writes variant `variant` of the full catalogue through the store, without the flush, and returns its
// bytes. The store's next read starts from the tree it has just written.
std::string writeCatalogue(int variant) {
    const Lists& l = fullLists(variant);
    if (writeCatalogueLists(l.rgb, l.sim, l.dst, false) != 0) std::abort();
    std::ifstream in(*cataloguePath(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces the catalogue with variant `variant` as another process would, so that the store's next
// read knows nothing of it and parses the file.
void replaceCatalogueFromOutside(int variant) {
    static const std::string bytes[2] = {writeCatalogue(0), writeCatalogue(1)};
    if (!plist::replaceFileAtomically(*cataloguePath(), bytes[variant], 0664, false)) std::abort();
}

// Waits until the clock that stamps file changes has passed the catalogue's last change. Spins
// rather than sleeps: a sleeping core slows down, and the reads timed next would pay for it.
void waitUntilSettled() {
    struct stat info {};
    stat(cataloguePath()->c_str(), &info);
    for (;;) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME_COARSE, &now);
        if (now.tv_sec > info.st_ctim.tv_sec ||
            (now.tv_sec == info.st_ctim.tv_sec && now.tv_nsec > info.st_ctim.tv_nsec))
            return;
    }
}

void readAll(benchmark::State& state) {
    static Lists lists;
    zeroProfileList(lists.rgb);
    zeroProfileList(lists.sim);
    zeroProfileList(lists.dst);
    if (QDPListReadProfile_All(&lists.rgb, &lists.sim, &lists.dst) != 0) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(lists);
}

void BM_BarePugixmlParse(benchmark::State& state) {
    const std::string bytes = writeCatalogue(0);
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(bytes.data(), bytes.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_BarePugixmlParse)->Unit(benchmark::kMicrosecond);

// One read of a catalogue that another process changed since the last read: a full parse from the file.
void BM_ReadProfileAll(benchmark::State& state) {
    int variant = 0;
    for (auto _ : state) {
        state.PauseTiming();
        variant ^= 1;
        replaceCatalogueFromOutside(variant);
        state.ResumeTiming();
        readAll(state);
    }
}
BENCHMARK(BM_ReadProfileAll)->Unit(benchmark::kMicrosecond);

// One read of a catalogue that did not change since the last read: the lists filled from the last parse.
void BM_ReadProfileAllUnchanged(benchmark::State& state) {
    writeCatalogue(0);
    waitUntilSettled();
    for (auto _ : state) readAll(state);
}
BENCHMARK(BM_ReadProfileAllUnchanged)->Unit(benchmark::kMicrosecond);

// Nine reads right after the catalogue was written, as the panel's menus read it after a walk.
void BM_NineReadsAfterWrite(benchmark::State& state) {
    int variant = 0;
    for (auto _ : state) {
        state.PauseTiming();
        variant ^= 1;
        writeCatalogue(variant);
        state.ResumeTiming();
        for (int i = 0; i < 9; ++i) readAll(state);
    }
}
BENCHMARK(BM_NineReadsAfterWrite)->Unit(benchmark::kMicrosecond);

// Nine reads of a catalogue that another process changed some time before the first of them.
void BM_NineReadsSettled(benchmark::State& state) {
    int variant = 0;
    for (auto _ : state) {
        state.PauseTiming();
        variant ^= 1;
        replaceCatalogueFromOutside(variant);
        waitUntilSettled();
        state.ResumeTiming();
        for (int i = 0; i < 9; ++i) readAll(state);
    }
}
BENCHMARK(BM_NineReadsSettled)->Unit(benchmark::kMicrosecond);

// QDPListWriteProfile_All's steps without the flush to disk: folders, probe, build, serialise, replace.
void BM_WriteProfileAllNoFlush(benchmark::State& state) {
    const Lists& l = fullLists(0);
    for (auto _ : state) {
        if (!prepareCatalogueWrite() || writeCatalogueLists(l.rgb, l.sim, l.dst, false) != 0)
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteProfileAllNoFlush)->Unit(benchmark::kMicrosecond);

void BM_WriteProfileAll(benchmark::State& state) {
    const Lists& l = fullLists(0);
    for (auto _ : state) {
        if (QDPListWriteProfile_All(&l.rgb, &l.sim, &l.dst) != 0) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteProfileAll)->Unit(benchmark::kMicrosecond);

}  // namespace
