// tq46-color, the command-line host of the TQ46-2 Color Options panel: reads the command line and
// runs the one command it names; a failure ends it with a one-line message and an exit status.
#include <clocale>
#include <iostream>

#include "command_line.h"
#include "commands.h"

int main(int argc, char** argv) {
    using namespace cli;
    // The panel's texts follow the user's language, as in a print dialog; numbers stay plain.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    return runReportingFailures([&] {
        Options options = parseCommandLine(argc, argv);
        if (options.help) {
            std::cout << usageText();
            return;
        }
        if (options.version) {
            std::cout << "tq46-color " << TQ46_VERSION << '\n';
            return;
        }
        runCommand(options, std::cout);
    });
}
