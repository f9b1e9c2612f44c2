// The commands of tq46-color: each one host call sequence on the panel, printing for a person or,
// with --json, the same content as JSON. A later command is one more entry of the table.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "command_line.h"

namespace printing {
struct PanelOpening;
}

namespace cli {

class HostSession;

// Runs the command `options` names; throws CommandFailure(kExitUsage) for an unknown command or
// for arguments given to one that takes none.
void runCommand(const Options& options, std::ostream& out);

// The steps of `set` after the panel was opened: operates each named control as a person would,
// saves the panel's values, writes the settings file and reports the changes.
void setOnOpenedPanel(HostSession& session, const printing::PanelOpening& opening,
                      const std::vector<std::string>& assignments, std::ostream& out);

}  // namespace cli
