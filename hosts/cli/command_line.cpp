// Parsing of tq46-color's command line with getopt_long, and the defaults of its paths, found
// from the program's own location and from the user database.
#include "command_line.h"

#include <getopt.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "output.h"

namespace cli {

namespace {

enum OptionId { kBundle = 256, kPpd, kPrinter, kDeviceUri, kSettings, kJson, kHelp, kVersion };

constexpr option kLongOptions[] = {
    {"bundle", required_argument, nullptr, kBundle},   {"ppd", required_argument, nullptr, kPpd},
    {"printer", required_argument, nullptr, kPrinter}, {"device-uri", required_argument, nullptr, kDeviceUri},
    {"settings", required_argument, nullptr, kSettings}, {"json", no_argument, nullptr, kJson},
    {"help", no_argument, nullptr, kHelp},             {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// The folder of the running program, from /proc/self/exe.
std::filesystem::path programFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) throw CommandFailure(kExitUsage, "cannot find the program's own folder: " + ec.message());
    return exe.parent_path();
}

constexpr char kMessagePrefix[] = "tq46-color: ";

// The home folder of the real user from the user database, or nullopt when it gives none.
std::optional<std::string> userHome() {
    const passwd* entry = getpwuid(getuid());
    if (!entry || !entry->pw_dir || !*entry->pw_dir) return std::nullopt;
    return entry->pw_dir;
}

std::string nonEmpty(const char* name, const char* value) {
    if (!*value) throw CommandFailure(kExitUsage, std::string("--") + name + " needs a value");
    return value;
}

// An option word as an error message may show it: without its "=value" and with control
// characters replaced, so that the message stays one line.
std::string optionText(std::string_view word) { return quotable(word.substr(0, word.find('='))); }

// Why getopt_long refused the option it just read: a known option given a value it does not
// take, or an unknown one, a short option named by its letter (it may sit inside a group such
// as "-xv", where optind has not moved on yet).
std::string refusedOption(char** argv) {
    if (optopt >= kBundle) return optionText(argv[optind - 1]) + " takes no value";
    if (optopt != 0) return "unknown option " + optionText(std::string("-") + static_cast<char>(optopt));
    return "unknown option " + optionText(argv[optind - 1]);
}

}  // namespace

const std::string& requireSettingsFile(const Options& options) {
    if (options.settings.empty())
        throw CommandFailure(kExitUsage, "the user database gives no home folder; pass --settings FILE");
    return options.settings;
}

int runReportingFailures(const std::function<void()>& body) {
    try {
        body();
        std::cout.flush();
        if (!std::cout) throw CommandFailure(kExitRefused, "cannot write to standard output");
        return kExitSuccess;
    } catch (const CommandFailure& failure) {
        std::cout.flush();  // output a command wrote before it failed goes out before the message
        std::cerr << kMessagePrefix << failure.what() << '\n';
        return failure.status();
    } catch (const std::exception& failure) {
        std::cerr << kMessagePrefix << printable(failure.what()) << '\n';
        return kExitRefused;
    }
}

void printNote(const std::string& note) { std::cerr << kMessagePrefix << note << '\n'; }

std::string usageText() {
    return "Usage: tq46-color [OPTIONS] COMMAND [ARGUMENTS]\n"
           "Opens the TQ46-2 Color Options panel as a print dialog does and works with its settings.\n"
           "\n"
           "Commands:\n"
           "  info                 panel name, kind, supported PPD option keys and summary\n"
           "  show                 every control of the panel, pane by pane, in tag order\n"
           "  set NAME=VALUE ...   operate controls as a person would, then save the settings\n"
           "                       (NAME: PPD keyword or identifier; VALUE: choice keyword,\n"
           "                       menu item title, or on/off for a check box)\n"
           "  summary              the summary lines in display order\n"
           "  settings             the print settings as stored\n"
           "  discover             open the panel on the printer of --device-uri, which reads\n"
           "                       the printer's profile table (lpd://, mdns://, dnssd://) into\n"
           "                       the profile catalogue, then list the catalogue\n"
           "\n"
           "Options:\n"
           "  --bundle DIR         panel bundle (default: the one beside the program)\n"
           "  --ppd FILE           printer's PPD (default: the bundled TQ46-2 PPD)\n"
           "  --printer ID         print queue identifier (default: TQ46_2)\n"
           "  --device-uri URI     the queue's device URI (default: none)\n"
           "  --settings FILE      print settings kept between runs\n"
           "                       (default: $XDG_CONFIG_HOME/tq46-color/print-settings.plist)\n"
           "  --json               print the same content as JSON\n"
           "  --help, --version\n"
           "\n"
           "Environment: TQ46_SNMP_COMMUNITY  the printer's SNMP read community (default: public)\n"
           "\n"
           "Exit status: 0 success, 1 refused (a greyed-out control), not saved, or the\n"
           "profile catalogue not updated after a walk, 2 bad usage or unreadable input.\n";
}

std::string defaultSettingsPath(const char* xdgConfigHome, const std::string& home) {
    std::filesystem::path config = xdgConfigHome && xdgConfigHome[0] == '/'
                                       ? std::filesystem::path(xdgConfigHome)
                                       : std::filesystem::path(home) / ".config";
    return (config / "tq46-color" / "print-settings.plist").string();
}

Options parseCommandLine(int argc, char** argv) {
    Options options;
    opterr = 0;
    optind = 0;  // 0, not 1: also forgets a short-option group a former parse stopped inside
    int id;
    while ((id = getopt_long(argc, argv, ":", kLongOptions, nullptr)) != -1) {
        switch (id) {
            case kBundle: options.bundle = nonEmpty("bundle", optarg); break;
            case kPpd: options.ppd = nonEmpty("ppd", optarg); break;
            case kPrinter: options.printer = nonEmpty("printer", optarg); break;
            case kDeviceUri: options.deviceUri = nonEmpty("device-uri", optarg); break;
            case kSettings: options.settings = nonEmpty("settings", optarg); break;
            case kJson: options.json = true; break;
            case kHelp: options.help = true; break;
            case kVersion: options.version = true; break;
            case ':': throw CommandFailure(kExitUsage, optionText(argv[optind - 1]) + " needs a value");
            default: throw CommandFailure(kExitUsage, refusedOption(argv));
        }
    }
    if (options.help || options.version) return options;
    if (optind >= argc) throw CommandFailure(kExitUsage, "no command given; see --help");
    options.command = argv[optind];
    options.arguments.assign(argv + optind + 1, argv + argc);

    if (options.bundle.empty() || options.ppd.empty()) {
        std::filesystem::path folder = programFolder();
        if (options.bundle.empty()) options.bundle = (folder / "TQ46ColorOptions.plugin").string();
        if (options.ppd.empty())
            options.ppd = (folder.parent_path() / "share" / "tq46-color" / "TQ46-2.ppd").string();
    }
    if (options.settings.empty()) {
        // A user without a home folder has no settings yet: commands that only read run without.
        const char* xdgConfigHome = std::getenv("XDG_CONFIG_HOME");
        const bool xdgAbsolute = xdgConfigHome && xdgConfigHome[0] == '/';
        const std::optional<std::string> home = xdgAbsolute ? std::nullopt : userHome();
        if (xdgAbsolute || home) options.settings = defaultSettingsPath(xdgConfigHome, home.value_or(""));
        options.settingsIsDefault = true;
    }
    return options;
}

}  // namespace cli
