// Device profile discovery for a print session, as each request for the panel's view runs it:
// backup, the printer's host, the walk of its profile table, and the merge into the catalogue.
#pragma once

#include <string_view>

#include "discovery/service_resolver.h"

namespace printing {
class PrintSession;
}

namespace discovery {

// Backs the catalogue up, then walks the session's printer and merges when it has a host. Always 0.
int getProfilesFromMIB(printing::PrintSession* session);
// The same with another Bonjour resolver.
int getProfilesFromMIB(printing::PrintSession* session, ServiceResolver& resolver);
// Walks `host` ("address" or "address:port") and merges; the walk's result code.
int walkPrinter(std::string_view host);

}  // namespace discovery
