// Setting up Net-SNMP for the walk inside a host process: no standard-error logging, no MIB
// files, and no persistent state read or written.
#pragma once

namespace discovery {

// Applies the settings; cheap, and safe to call before every walk (the first one precedes the
// library's one-time initialisation).
void prepareSnmpLibrary();

}  // namespace discovery
