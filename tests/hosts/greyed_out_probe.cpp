// tq46-color's set, run in this process on the panel loaded through the host shim, with one
// control greyed out in the toolkit model first: "greyed-out-probe CONTROL <tq46-color arguments>".
// It shows that set refuses a control the person could not operate and saves nothing.
#include <iostream>

#include "command_line.h"
#include "commands.h"
#include "controls.h"
#include "host_session.h"
#include "toolkit/control.h"

int main(int argc, char** argv) {
    using namespace cli;
    if (argc < 3) {
        std::cerr << "usage: greyed-out-probe CONTROL [tq46-color options] set NAME=VALUE ...\n";
        return kExitUsage;
    }
    const std::string greyed = argv[1];
    return runReportingFailures([&] {
        Options options = parseCommandLine(argc - 1, argv + 1);
        if (options.command != "set") throw CommandFailure(kExitUsage, "the probe runs set only");
        HostSession session(options);
        auto opening = session.openPanel();
        const auto panes = listPanes(opening.view);
        if (const ControlInfo* control = findControl(panes, greyed))
            if (auto* c = dynamic_cast<tk::Control*>(control->view)) c->setEnabled(false);
        setOnOpenedPanel(session, opening, options.arguments, std::cout);
    });
}
