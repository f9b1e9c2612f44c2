// The panel's discovery step as one process, for the walk benchmark: backup, walk and merge of
// one printer on the catalogue of a temporary home (the store's seam), the flushed write included.
//
// usage: discovery_walk_run HOME PEER   (exit status: the walk's result code)
#include <cstdio>
#include <string>

#include "discovery/catalogue_guard.h"
#include "discovery/profile_discovery.h"
#include "profiles/catalogue_path.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: discovery_walk_run HOME PEER\n");
        return 2;
    }
    setHomeDirectoryForCatalogue(std::string(argv[1]));
    takeWalkBackup();
    return discovery::walkPrinter(argv[2]);
}
