// The command line of tq46-color: global options with their defaults, the command and its
// arguments, and the failure that ends a command with an exit status and a one-line message.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cli {

// Exit statuses: success, a refused or failed action, bad usage or unreadable input.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;

// Ends the running command: main prints the message as one line on standard error.
class CommandFailure : public std::runtime_error {
public:
    CommandFailure(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

inline constexpr char kDefaultPrinter[] = "TQ46_2";

struct Options {
    std::string bundle;    // bundle folder
    std::string ppd;       // PPD file
    std::string printer = kDefaultPrinter;  // queue identifier
    std::optional<std::string> deviceUri;
    std::string settings;  // print-settings file; empty for a user without a configuration folder
    bool settingsIsDefault = false;  // the file lies in the user's configuration folder
    bool json = false;
    bool help = false;
    bool version = false;
    std::string command;
    std::vector<std::string> arguments;
};

// Parses argv; throws CommandFailure(kExitUsage) on bad usage. Paths not given default to the
// bundle and PPD installed beside the program and to the user's print-settings file.
Options parseCommandLine(int argc, char** argv);

// <config>/tq46-color/print-settings.plist with <config> $XDG_CONFIG_HOME when it is an absolute
// path, else <home>/.config.
std::string defaultSettingsPath(const char* xdgConfigHome, const std::string& home);

// The settings file of `options`; throws CommandFailure(kExitUsage) when the user has none (no
// --settings, and neither $XDG_CONFIG_HOME nor a home folder in the user database).
const std::string& requireSettingsFile(const Options& options);

// Runs `body`; a failure it throws becomes a one-line message on standard error and its exit
// status, and success kExitSuccess.
int runReportingFailures(const std::function<void()>& body);

// A one-line note on standard error, for a command that still succeeds.
void printNote(const std::string& note);

// The usage text printed by --help.
std::string usageText();

}  // namespace cli
