// The walk driver: reads the printer's profile table with SNMPv1 GETNEXT requests, one name at a
// time, spools every value and merges the spool into the catalogue, whatever the outcome.
#pragma once

// Values accepted by walks (and printed by the GET of the root) since the plug-in was loaded.
extern int numprinted;

// Walk result codes.
enum : int {
    kWalkSuccess = 0,
    kWalkFailed = 1,           // no session, a failed or timed-out request, names out of order
    kWalkErrorStatus = 2,      // an error status other than noSuchName
    kWalkArgumentsRefused = -1,
    kWalkArgumentsStop = -2,
};

// Walks the subtree named by the argument vector ("snmpwalk", options, host, root) and merges.
int mib_walk(int argc, char** argv);
// The argument parser's callback for "-C": each letter toggles one walk option.
void optProc(int argc, char* const* argv, int opt);
