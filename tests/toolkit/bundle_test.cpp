// Tests of bundles: finding a module's bundle by address, resource paths, and gettext lookups,
// each language in a child process of its own since gettext caches per process.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "toolkit/bundle.h"
#include "toolkit/utf16.h"

namespace {

// Runs `body` in a child process and returns what it returned.
std::string inChild(const std::function<std::string()>& body) {
    // pipeEnds[0] is the read end and pipeEnds[1] the write end. The pipe has to exist before
    // fork(), so that parent and child inherit the same one.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "<no pipe>";
    const pid_t pid = fork();
    // The child runs the body, sends the text through the pipe and leaves with _exit(). A normal
    // return would carry on with the remaining tests in a second process, and exit() would flush
    // the output buffers copied from the parent a second time.
    if (pid == 0) {
        close(pipeEnds[0]);
        const std::string out = body();
        const bool written = write(pipeEnds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
        _exit(written ? 0 : 1);
    }
    // The parent must drop its own copy of the write end. While any copy is open, read() below
    // waits for more data instead of reporting the end of the text, and the loop would hang.
    close(pipeEnds[1]);
    std::string out;
    char buffer[256];
    // Collects the text in pieces of up to 256 bytes until read() gives 0 at the end or a negative
    // value on error. Reading comes before waitpid() because a child with more text than the pipe
    // holds blocks in write() until somebody reads.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A crashed child or a short write shows up here. It is an EXPECT because the fatal ASSERT
    // macros return without a value and so only compile in void functions.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return out;
}

// Looks `keys` up in the child with the language environment of a host that set its locale.
std::string lookUp(const char* language, const char* locale, const std::function<std::string()>& lookups) {
    // Everything happens inside the child, so the changed environment and locale end with it and
    // the next case starts from the parent's untouched state.
    return inChild([=] {
        setenv("LANGUAGE", language, 1);
        setenv("LC_ALL", locale, 1);
        // setlocale() with an empty name reads the environment, so it has to follow both setenv()
        // calls. LC_ALL outranks the other locale variables, which keeps the settings of the
        // machine running the tests out of the result.
        std::setlocale(LC_ALL, "");
        return lookups();
    });
}

// TOOLKIT_FIXTURE_BUNDLE must expand to a string literal, since tests below join it with further
// literals.
std::shared_ptr<tk::Bundle> fixtureBundle() { return tk::Bundle::bundleWithPath(TOOLKIT_FIXTURE_BUNDLE); }

// One lookup: the key, the text expected under this language and locale, and the reason printed
// when it fails.
struct LocalisationCase {
    const char* language;
    const char* locale;
    const char* key;
    const char* text;
    const char* why;
};
constexpr LocalisationCase kLocalisations[] = {
    {"ja", "C.UTF-8", "Disk", "ハードディスク", "Japanese catalogue"},
    {"en", "C.UTF-8", "ProfileTitle", "Profile Management", "English catalogue"},
    {"ja", "C", "Disk", "Disk", "the plain C locale translates nothing"},
    {"fr", "C.UTF-8", "Disk", "Disk", "a language without catalogue shows the key"},
    {"ja", "C.UTF-8", "No such key", "No such key", "a key without translation shows itself"},
    {"ja", "C.UTF-8", "", "", "the empty key is no request for the catalogue header"},
};

TEST(BundleStrings, LookupPerLanguage) {
    for (const auto& c : kLocalisations) {
        const std::string key = c.key;
        EXPECT_EQ(lookUp(c.language, c.locale, [key] { return fixtureBundle()->localizedStringForKey(key); }), c.text)
            << c.why;
    }
}

TEST(BundleStrings, EachBundleReadsItsOwnCatalogues) {
    // The text domain is bound per process: a second bundle must not take the first one's lookups.
    const std::string texts = lookUp("ja", "C.UTF-8", [] {
        // inChild is code of this test program, so its address leads to the program's own bundle,
        // as opposed to the fixture's.
        auto own = tk::Bundle::bundleForAddress(reinterpret_cast<const void*>(&inChild));
        auto fixture = fixtureBundle();
        if (!own || !fixture) return std::string("<no bundle>");
        // The fixture is asked before and after the program's own bundle. If the own lookup were
        // answered from the fixture's catalogue, the middle part would be translated; if it left
        // its own catalogue bound, the last part would show the bare key.
        return fixture->localizedStringForKey("FixtureOnly") + "|" + own->localizedStringForKey("FixtureOnly") + "|" +
               fixture->localizedStringForKey("FixtureOnly");
    });
    EXPECT_EQ(texts, "フィクスチャ専用|FixtureOnly|フィクスチャ専用");
}

TEST(Bundle, ForAddressFindsTheDirectoryOfTheModule) {
    auto bundle = tk::Bundle::bundleForAddress(reinterpret_cast<const void*>(&inChild));
    ASSERT_NE(bundle, nullptr) << "this test program sits in a bundle directory";
    // On Linux /proc/self/exe links to the running executable. canonical() resolves the links, so
    // the comparison needs a bundle path that is resolved as well.
    const auto exe = std::filesystem::canonical("/proc/self/exe");
    EXPECT_EQ(bundle->bundlePath(), exe.parent_path().string());
    EXPECT_EQ(bundle->resourcePath(), bundle->bundlePath() + "/Resources");
    EXPECT_TRUE(std::filesystem::is_directory(bundle->resourcePath()));
}

TEST(Bundle, ForAddressOutsideABundleIsNull) {
    // The platform library lives in a plain library folder without Resources/.
    EXPECT_EQ(tk::Bundle::bundleForAddress(reinterpret_cast<const void*>(&tk::toUtf16)), nullptr);
    // A stack address is valid memory but lies in no loaded module, so there is no file whose
    // folder could be a bundle.
    int onTheStack = 0;
    EXPECT_EQ(tk::Bundle::bundleForAddress(&onTheStack), nullptr);
    EXPECT_EQ(tk::Bundle::bundleForAddress(nullptr), nullptr);
}

TEST(Bundle, WithPathAndResources) {
    // An empty path, a missing folder and an existing path that is no folder each give null
    // instead of a bundle that fails later.
    EXPECT_EQ(tk::Bundle::bundleWithPath(""), nullptr);
    EXPECT_EQ(tk::Bundle::bundleWithPath(TOOLKIT_FIXTURE_BUNDLE "/missing"), nullptr);
    EXPECT_EQ(tk::Bundle::bundleWithPath(TOOLKIT_FIXTURE_BUNDLE "/Resources/Sample.view"), nullptr) << "a file";
    // The detour through "." and ".." names the fixture folder itself, and bundlePath() must come
    // back without it.
    auto bundle = tk::Bundle::bundleWithPath(TOOLKIT_FIXTURE_BUNDLE "/./Resources/..");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->bundlePath(), std::filesystem::canonical(TOOLKIT_FIXTURE_BUNDLE).string());
    EXPECT_EQ(bundle->pathForResource("Sample", "view"), bundle->resourcePath() + "/Sample.view");
    // With an empty extension the name is taken as it stands, with no dot added, so both spellings
    // give the same path.
    EXPECT_EQ(bundle->pathForResource("Sample.view", ""), bundle->resourcePath() + "/Sample.view");
    EXPECT_EQ(bundle->pathForResource("Missing", "view"), std::nullopt);
    EXPECT_EQ(bundle->pathForResource("locale", ""), std::nullopt) << "a folder is no resource file";
    EXPECT_EQ(bundle->pathForResource("", "view"), std::nullopt);
    EXPECT_NE(bundle->description().find(bundle->bundlePath()), std::string::npos);
}

}  // namespace
