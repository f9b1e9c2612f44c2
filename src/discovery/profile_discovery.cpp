// The discovery driver: the backup first, even when no walk follows; then the host from the
// device URI; then the walk with its eight arguments, which merges whatever it read.
#include "discovery/profile_discovery.h"

#include "discovery/avahi_bonjour_resolver.h"
#include "discovery/catalogue_guard.h"
#include "discovery/mib_walk.h"
#include "discovery/printer_host.h"
#include "discovery/walk_arguments.h"
#include "profiles/catalogue_path.h"
#include "profiles/file_identity.h"

namespace discovery {

namespace {

// The catalogue file's identity, or nullopt when there is none.
std::optional<FileIdentity> catalogueIdentity() {
    const std::optional<std::string> path = cataloguePath();
    return path ? fileIdentity(*path) : std::nullopt;
}

}  // namespace

int getProfilesFromMIB(printing::PrintSession* session) { return getProfilesFromMIB(session, nullptr); }

int getProfilesFromMIB(printing::PrintSession* session, WalkReport* report) {
    AvahiBonjourResolver resolver;
    return getProfilesFromMIB(session, resolver, report);
}

int getProfilesFromMIB(printing::PrintSession* session, ServiceResolver& resolver) {
    return getProfilesFromMIB(session, resolver, nullptr);
}

int getProfilesFromMIB(printing::PrintSession* session, ServiceResolver& resolver, WalkReport* report) {
    takeWalkBackup();
    const std::optional<std::string> host = printerHost(session, resolver);
    if (!host) return 0;
    const std::optional<FileIdentity> before = catalogueIdentity();
    const int result = walkPrinter(*host);
    if (report) {
        report->walked = true;
        report->result = result;
        // Every write puts a new file in the catalogue's place, so a merge that wrote changed it.
        const std::optional<FileIdentity> after = catalogueIdentity();
        report->written = after && (!before || !(*after == *before));
        if (!report->written) report->reason = "the merge could not replace it";
    }
    return 0;
}

int walkPrinter(std::string_view host) {
    WalkArguments arguments(host);
    return mib_walk(arguments.count(), arguments.vector());
}

}  // namespace discovery
