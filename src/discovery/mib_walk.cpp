// The walk driver on Net-SNMP, in the steps of a command-line walk: options, spool, arguments,
// root, session, the GETNEXT loop with its stopping rules, the GET of the root, close and merge.
#include "discovery/mib_walk.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "discovery/debug_message.h"
#include "discovery/merge.h"
#include "discovery/snmp_library_setup.h"
#include "discovery/spool.h"

int numprinted = 0;

namespace {

static_assert(std::is_same_v<oid, std::uint64_t>, "the spool reads sub-identifiers as 64-bit values");

inline constexpr int kRetries = 3;
inline constexpr long kTimeoutMicroseconds = 250'000;

// The walk options: configuration tokens of "snmpwalk" in the application store, and their "-C" letters.
struct WalkOption {
    const char* token;
    char letter;
    int index;
};
inline constexpr int kIncludeRequested = 1;
inline constexpr int kPrintStatistics = 2;
inline constexpr int kDontCheckOrdering = 3;
inline constexpr WalkOption kWalkOptions[] = {
    {"includeRequested", 'i', kIncludeRequested},
    {"printStatistics", 'p', kPrintStatistics},
    {"dontCheckOrdering", 'c', kDontCheckOrdering},
};

struct SessionClose {
    void operator()(netsnmp_session* session) const { snmp_close(session); }
};
struct PduFree {
    void operator()(netsnmp_pdu* pdu) const { snmp_free_pdu(pdu); }
};
using Session = std::unique_ptr<netsnmp_session, SessionClose>;
using Pdu = std::unique_ptr<netsnmp_pdu, PduFree>;

// The session settings the argument parser fills. For "-c" the parser keeps a copy of the community
// of its own (it wipes the argument itself); the settings own that copy and wipe it when they go.
struct ParsedSettings {
    netsnmp_session session{};
    ParsedSettings() = default;
    ParsedSettings(const ParsedSettings&) = delete;
    ParsedSettings& operator=(const ParsedSettings&) = delete;
    ~ParsedSettings() {
        if (session.community == nullptr) return;
        explicit_bzero(session.community, session.community_len);
        std::free(session.community);
    }
};

bool walkOption(int index) { return netsnmp_ds_get_boolean(NETSNMP_DS_APPLICATION_ID, index) != 0; }

// Sends one request for `name` (the request is consumed); the status, and the response on success.
int request(netsnmp_session* session, int command, const oid* name, size_t length, Pdu* response) {
    netsnmp_pdu* pdu = snmp_pdu_create(command);
    if (pdu == nullptr) return STAT_ERROR;
    snmp_add_null_var(pdu, name, length);
    netsnmp_pdu* answer = nullptr;
    const int status = snmp_synch_response(session, pdu, &answer);
    response->reset(answer);
    return status;
}

// GETs `name` and prints every value of a clean answer to standard output; none is spooled.
void snmp_get_and_print(netsnmp_session* session, const oid* name, size_t length) {
    Pdu response;
    if (request(session, SNMP_MSG_GET, name, length, &response) != STAT_SUCCESS) return;
    if (response->errstat != SNMP_ERR_NOERROR) return;
    for (netsnmp_variable_list* vars = response->variables; vars != nullptr; vars = vars->next_variable) {
        ++numprinted;
        print_variable(vars->name, vars->name_length, vars);
    }
}

bool isException(u_char type) {
    return type == SNMP_ENDOFMIBVIEW || type == SNMP_NOSUCHOBJECT || type == SNMP_NOSUCHINSTANCE;
}

bool inSubtree(const netsnmp_variable_list* vars, const oid* root, size_t rootLength) {
    return vars->name_length >= rootLength && snmp_oid_compare(root, rootLength, vars->name, rootLength) == 0;
}

void spool(const netsnmp_variable_list* vars) {
    const bool integer = vars->type == ASN_INTEGER && vars->val.integer != nullptr;
    const SpoolValue value{vars->type, integer ? *vars->val.integer : 0, vars->val.string, vars->val_len};
    vSpoolPlist(vars->name, vars->name_length, &value, false);
}

}  // namespace

void optProc(int /*argc*/, char* const* /*argv*/, int opt) {
    if (opt != 'C') return;
    for (const char* letter = optarg; letter != nullptr && *letter != '\0'; ++letter)
        for (const WalkOption& option : kWalkOptions)
            if (*letter == option.letter) netsnmp_ds_toggle_boolean(NETSNMP_DS_APPLICATION_ID, option.index);
}

int mib_walk(int argc, char** argv) {
    // 1. Options, 2. an empty spool.
    for (const WalkOption& option : kWalkOptions)
        netsnmp_ds_register_config(ASN_BOOLEAN, "snmpwalk", option.token, NETSNMP_DS_APPLICATION_ID, option.index);
    vSpoolPlist(nullptr, 0, nullptr, true);

    // 3. Arguments: peer, community and version into the session.
    discovery::prepareSnmpLibrary();
    ParsedSettings parsed;
    netsnmp_session& settings = parsed.session;
    const int arg = snmp_parse_args(argc, argv, &settings, "C:", optProc);
    if (arg < 0) {
        vRestructPlistSpool2Current(kWalkFailed);
        return arg == NETSNMP_PARSE_ARGS_SUCCESS_EXIT ? kWalkArgumentsStop : kWalkArgumentsRefused;
    }

    // 4. The root.
    oid root[MAX_OID_LEN];
    size_t rootLength = MAX_OID_LEN;
    if (arg >= argc || snmp_parse_oid(argv[arg], root, &rootLength) == nullptr) {
        snmp_perror(arg < argc ? argv[arg] : "root");
        vRestructPlistSpool2Current(kWalkFailed);
        return kWalkFailed;
    }

    // 5. The session, with our retries and time-out.
    settings.retries = kRetries;
    settings.timeout = kTimeoutMicroseconds;
    Session session(snmp_open(&settings));
    if (!session) {
        MyDebugMessage("[UTIL-MIB] SNMP Open Err\n", 0);
        snmp_sess_perror("snmpwalk", &settings);
        vRestructPlistSpool2Current(kWalkFailed);
        return kWalkFailed;
    }

    // 6. Start at the root.
    std::vector<oid> current(root, root + rootLength);
    const bool checkOrdering = !walkOption(kDontCheckOrdering);
    if (walkOption(kIncludeRequested)) snmp_get_and_print(session.get(), root, rootLength);

    // 7. One GETNEXT per name until the printer leaves the subtree, ends or fails.
    int result = kWalkSuccess;
    int status = STAT_SUCCESS;
    for (bool running = true; running;) {
        Pdu response;
        status = request(session.get(), SNMP_MSG_GETNEXT, current.data(), current.size(), &response);
        if (status != STAT_SUCCESS) {
            if (status != STAT_TIMEOUT) snmp_sess_perror("snmpwalk", session.get());
            result = kWalkFailed;
            break;
        }
        if (response->errstat != SNMP_ERR_NOERROR) {
            if (response->errstat != SNMP_ERR_NOSUCHNAME) result = kWalkErrorStatus;
            break;
        }
        // An answer without variables would have the same request sent again without end.
        if (response->variables == nullptr) break;
        for (netsnmp_variable_list* vars = response->variables; vars != nullptr; vars = vars->next_variable) {
            if (!inSubtree(vars, root, rootLength)) {
                running = false;
                continue;
            }
            ++numprinted;
            spool(vars);
            if (isException(vars->type)) {
                running = false;
            } else {
                if (checkOrdering &&
                    snmp_oid_compare(current.data(), current.size(), vars->name, vars->name_length) >= 0) {
                    result = kWalkFailed;
                    running = false;
                }
                current.assign(vars->name, vars->name + vars->name_length);
            }
        }
    }

    // 8. A printer that gave nothing at all: GET the root itself. 9. Close.
    if (status == STAT_SUCCESS && numprinted == 0) snmp_get_and_print(session.get(), root, rootLength);
    session.reset();

    // 10. Statistics, 11. merge.
    if (walkOption(kPrintStatistics)) MyDebugMessage("[UTIL-MIB] Variables found: ", numprinted);
    vRestructPlistSpool2Current(result);
    return result;
}
