// Net-SNMP settings for a walk inside a host process. Logging goes to a discarding handler, so that
// the library's own messages (MIB modules it cannot find, session errors) never reach standard
// error; the walk names numeric OIDs only, so no MIB directory is searched; and the library neither
// loads nor saves its persistent file (as root it would write under /var/lib/snmp).
#include "discovery/snmp_library_setup.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

namespace discovery {

void prepareSnmpLibrary() {
    snmp_disable_stderrlog();
    if (!snmp_get_do_logging()) netsnmp_register_loghandler(NETSNMP_LOGHANDLER_NONE, LOG_DEBUG);
    netsnmp_set_mib_directory("");
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
}

}  // namespace discovery
