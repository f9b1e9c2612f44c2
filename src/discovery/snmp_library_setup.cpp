// Net-SNMP settings for a walk inside a host process: a discarding log handler, no MIB directory,
// and no persistent file loaded or saved.
#include "discovery/snmp_library_setup.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

namespace discovery {

// The library's own messages (MIB modules it cannot find, session errors) go to a handler that drops
// them, never to standard error; the walk names numeric OIDs only, so no MIB directory is searched;
// and as root the library would otherwise write its persistent file under /var/lib/snmp.
void prepareSnmpLibrary() {
    snmp_disable_stderrlog();
    if (!snmp_get_do_logging()) netsnmp_register_loghandler(NETSNMP_LOGHANDLER_NONE, LOG_DEBUG);
    netsnmp_set_mib_directory("");
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
}

}  // namespace discovery
