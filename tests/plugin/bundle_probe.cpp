// A minimal print dialog for the bundle tests: loads the built bundle through the host shim, opens
// its panel as a dialog does, commits it, and prints what the host learnt, one fact per line.
#include <cstdio>
#include <memory>
#include <string>

#include "printing/host_callback.h"
#include "printing/host_shim.h"
#include "printing/pde_host.h"
#include "printing/ppd_document.h"
#include "printing/stdout_guard.h"

// Exit code 2 means wrong arguments or a PPD that did not open, 1 a bundle that did not load or
// made no panels, and 0 that all the facts were printed.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s BUNDLE PPD\n", argv[0]);
        return 2;
    }
    std::string error;
    auto ppd = printing::PpdDocument::open(argv[2], &error);
    if (!ppd) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    printing::PrintSettings settings;
    printing::PrintSession session(std::make_shared<printing::Printer>("probe_queue", std::nullopt));
    // The callback gets pointers to the settings, the session and the PPD's file. All three are
    // declared before it and the shim after it, so the shim is destroyed first and the objects
    // pointed to last.
    printing::HostCallback callback(&settings, &session, ppd->file());

    auto shim = printing::HostShim::load(argv[1], &error);
    if (!shim || !shim->createPanels(&callback, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    printing::PanelOpening opening;
    printing::PanelCommit commit;
    {
        // Silences standard output only while the panel runs. The block must end before the first
        // `printf`, or the facts would be lost; the two results are declared outside it to outlive
        // it.
        printing::StandardOutputSilencer quiet;
        opening = printing::HostShim::openPanel(*shim->panels().front());
        commit = printing::HostShim::commitPanel(*shim->panels().front());
    }
    std::printf("panels %zu\n", shim->panels().size());
    std::printf("view %s\n", opening.view != nullptr ? "yes" : "no");
    std::printf("name %s\n", opening.name.c_str());
    std::printf("kind %s\n", opening.kind.c_str());
    std::printf("keys %zu %s %s\n", opening.supportedKeys.size(), opening.supportedKeys.front().c_str(),
                opening.supportedKeys.back().c_str());
    std::printf("restored %s saved %s\n", opening.restored ? "yes" : "no", commit.saved ? "yes" : "no");
    const plist::Value* order = commit.summary->find(printing::kSummaryDisplayOrder);
    std::printf("summary %zu\n", order != nullptr && order->array() ? order->array()->size() : 0);
    std::printf("settings %s\n", settings.value("QDQuickColor") != nullptr ? "written" : "empty");
    shim->closePanels();
    return 0;
}
