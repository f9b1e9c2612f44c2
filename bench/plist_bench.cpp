// Speed of the property-list layer on a full catalogue (3 lists x 6 fields x 500 slots):
// a bare pugixml parse of the same bytes as the yardstick, parseXml, and writeXml.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>

#include "plist/xml_reader.h"
#include "plist/xml_writer.h"

namespace {

// Slot numbers are printed with four digits, so keys and names keep one length for slots 0 to 499.
constexpr int kSlots = 500;
constexpr const char* kClassKeys[] = {"RGB", "SIM", "DST"};
constexpr const char* kIntegerFields[] = {"IndexOnDevice", "InMenu", "ProfileClass", "Location"};
constexpr const char* kStringFields[] = {"FileName", "ProfileName"};

// One class dictionary with every slot in use, names like "PROF0042.ICC".
plist::Value classDictionary(int kind) {
    auto classDict = plist::Dictionary::create();
    // The longest key, "IndexOnDevice" plus four digits, takes 18 bytes with its NUL, so it fits;
    // a longer field name would be cut by snprintf.
    char key[32], text[32];
    for (const char* field : kIntegerFields) {
        auto sub = plist::Dictionary::create();
        for (int slot = 0; slot < kSlots; ++slot) {
            std::snprintf(key, sizeof key, "%s%04d", field, slot);
            // Values repeat every seven slots and shift by list: slot 499 gives 2 for kind 0 and 4
            // for kind 2.
            sub->set(key, plist::Value(slot % 7 + kind));
        }
        classDict->set(field, plist::Value(sub));
    }
    for (const char* field : kStringFields) {
        auto sub = plist::Dictionary::create();
        for (int slot = 0; slot < kSlots; ++slot) {
            std::snprintf(key, sizeof key, "%s%04d", field, slot);
            // The first letter tells the two string fields apart: slot 42 becomes "PROF0042.ICC"
            // under FileName and "Profile 0042" under ProfileName.
            std::snprintf(text, sizeof text, field[0] == 'F' ? "PROF%04d.ICC" : "Profile %04d", slot);
            sub->set(key, plist::Value(text));
        }
        classDict->set(field, plist::Value(sub));
    }
    classDict->set("iNum", plist::Value(kSlots));
    return plist::Value(classDict);
}

const plist::Value& catalogue() {
    // Built on the first call and then shared, so the benchmarks work on one tree and must not
    // change it.
    static const plist::Value root = [] {
        auto d = plist::Dictionary::create();
        for (int kind = 0; kind < 3; ++kind) d->set(kClassKeys[kind], classDictionary(kind));
        d->set("PlistVersion", plist::Value(1));
        return plist::Value(d);
    }();
    return root;
}

const std::string& catalogueBytes() {
    static const std::string bytes = plist::writeXml(catalogue()).value();
    return bytes;
}

// The document is created and destroyed inside the loop, so its teardown is timed too; load_buffer
// leaves the shared bytes unmodified for the next pass.
void BM_PugixmlDefaultParse(benchmark::State& state) {
    const std::string& bytes = catalogueBytes();
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(bytes.data(), bytes.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PugixmlDefaultParse)->Unit(benchmark::kMicrosecond);

void BM_ParseXml(benchmark::State& state) {
    // Fetched before the loop, so building and serialising the catalogue stays out of the timing.
    const std::string& bytes = catalogueBytes();
    for (auto _ : state) {
        auto value = plist::parseXml(bytes);
        if (!value) state.SkipWithError("catalogue not readable");
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseXml)->Unit(benchmark::kMicrosecond);

void BM_WriteXml(benchmark::State& state) {
    const plist::Value& root = catalogue();
    for (auto _ : state) benchmark::DoNotOptimize(plist::writeXml(root));
    // Each pass produces one document of this size. The call comes after the loop, so a first-time
    // build of the cached bytes is not timed.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * catalogueBytes().size()));
}
BENCHMARK(BM_WriteXml)->Unit(benchmark::kMicrosecond);

}  // namespace
