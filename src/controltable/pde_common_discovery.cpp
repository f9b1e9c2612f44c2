// PDECommon's entry points of device discovery: the protocol code of a print queue and the walk
// of its printer's profile table, each handed to src/discovery.
#include "controltable/pde_common.h"
#include "discovery/profile_discovery.h"
#include "discovery/protocol.h"

std::int16_t PDECommon::commoniGetProtocol(printing::PrintSession* session) { return discovery::iGetProtocol(session); }

std::int16_t PDECommon::commoniGetProtocolByUrl(const char* url) { return discovery::iGetProtocolByUrl(url); }

int PDECommon::commonGetProfilesFromMIB(printing::PrintSession* session, discovery::WalkReport* report) {
    return discovery::getProfilesFromMIB(session, report);
}
