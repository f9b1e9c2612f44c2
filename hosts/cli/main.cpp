// tq46-color, the command-line host of the TQ46-2 Color Options panel: reads the command line,
// runs the one command it names, and turns a failure into a one-line message and an exit status.
#include <iostream>

#include "command_line.h"
#include "commands.h"
#include "output.h"

int main(int argc, char** argv) {
    using namespace cli;
    try {
        Options options = parseCommandLine(argc, argv);
        if (options.help) {
            std::cout << usageText();
            return kExitSuccess;
        }
        if (options.version) {
            std::cout << "tq46-color " << TQ46_VERSION << '\n';
            return kExitSuccess;
        }
        const Command* command = findCommand(options.command);
        if (!command) throw CommandFailure(kExitUsage, "unknown command '" + printable(options.command) + "'; see --help");
        command->run(options, std::cout);
        std::cout.flush();
        if (!std::cout) throw CommandFailure(kExitRefused, "cannot write to standard output");
        return kExitSuccess;
    } catch (const CommandFailure& failure) {
        std::cerr << "tq46-color: " << failure.what() << '\n';
        return failure.status();
    } catch (const std::exception& failure) {
        std::cerr << "tq46-color: " << printable(failure.what()) << '\n';
        return kExitRefused;
    }
}
