// A test program that walks printers in one process, as the panel would over several views: for
// each peer it runs the walk and merge on the catalogue of HOME and reports code, spool and counter.
//
// usage: walk_probe HOME REPORT PEER...   (REPORT gets one block per walk; standard output keeps
// whatever the walk itself prints)
#include <cstdio>
#include <fstream>
#include <string>

#include "discovery/mib_walk.h"
#include "discovery/profile_discovery.h"
#include "discovery/spool.h"
#include "profiles/catalogue_path.h"
#include "spool_text.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: walk_probe HOME REPORT PEER...\n");
        return 2;
    }
    setHomeDirectoryForCatalogue(std::string(argv[1]));
    std::ofstream report(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int code = discovery::walkPrinter(argv[i]);
        report << "walk code=" << code << " numprinted=" << numprinted << "\n" << spoolText(PlistForSpool);
    }
    return report.good() ? 0 : 1;
}
