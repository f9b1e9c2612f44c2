// Device profile discovery for a print session, as each request for the panel's view runs it:
// backup, the printer's host, the walk of its profile table, and the merge into the catalogue.
#pragma once

#include <string>
#include <string_view>

#include "discovery/service_resolver.h"

namespace printing {
class PrintSession;
}

namespace discovery {

// What one discovery left behind, for hosts that report it.
struct WalkReport {
    bool walked = false;   // a printer was walked
    int result = 0;        // the walk's result code (0 success, 1 and 2 failures)
    bool written = false;  // the merge after the walk wrote the catalogue
    std::string reason;    // why the catalogue was not written, when it was not
};

// Backs the catalogue up, then walks the session's printer and merges when it has a host. Always 0.
int getProfilesFromMIB(printing::PrintSession* session);
// The same, filling `report` (which may be null).
int getProfilesFromMIB(printing::PrintSession* session, WalkReport* report);
// The same with another Bonjour resolver.
int getProfilesFromMIB(printing::PrintSession* session, ServiceResolver& resolver);
// The same, filling `report` (which may be null).
int getProfilesFromMIB(printing::PrintSession* session, ServiceResolver& resolver, WalkReport* report);
// Walks `host` ("address" or "address:port") and merges; the walk's result code.
int walkPrinter(std::string_view host);

}  // namespace discovery
