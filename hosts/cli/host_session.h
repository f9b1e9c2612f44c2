// The host's side of one run of tq46-color: the print settings read from their file, the print
// session with the current printer, the opened PPD, the callback object and the loaded bundle.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "command_line.h"
#include "printing/host_callback.h"
#include "printing/host_shim.h"
#include "printing/ppd_document.h"
#include "printing/print_session.h"
#include "printing/print_settings.h"

namespace cli {

// The print settings in `path` (empty when there is no file yet, or no path: a user without a
// home folder); throws CommandFailure(kExitUsage) naming the file when it cannot be read.
printing::PrintSettings readPrintSettings(const std::string& path);

// Throws CommandFailure(kExitUsage), before anything is changed, when the panel could store
// nothing in `settings`: its entry, or the entry of the options' queue inside it, is there but
// is no dictionary.
void requireStorableSettings(const printing::PrintSettings& settings, const Options& options);

class HostSession {
public:
    // Reads the print settings and opens the PPD; throws CommandFailure(kExitUsage) naming the
    // input that cannot be read. Loads no bundle yet.
    explicit HostSession(const Options& options);
    // Closes the panel (terminate, release) with its output kept off the host's.
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Loads the bundle and opens its panel as a dialog does; the panel's own output to standard
    // output is kept off the host's. Throws CommandFailure when the bundle gives no panel or the
    // panel no view (kExitUsage with the loader's message when its view description does not load).
    printing::PanelOpening openPanel();
    // The opened panel; valid after openPanel().
    printing::PDEPanel& panel() { return *shim_->panels().front(); }
    // What the panel's load and discovery did while it opened; valid after openPanel().
    const printing::PanelReport& panelReport() const { return report_; }

    // The dialog's commit (save, then summary), with the panel's output kept off the host's.
    printing::PanelCommit commitPanel();
    // The summary dictionary, with the panel's output kept off the host's.
    plist::DictionaryRef summaryInfo();

    // Writes the print settings to their file; throws CommandFailure(kExitRefused) when it cannot.
    void writeSettings();

    const Options& options() const { return options_; }
    const printing::PrintSettings& settings() const { return settings_; }
    const printing::PpdDocument& ppd() const { return *ppd_; }

private:
    // Declared in construction order; the shim (and with it the panel) goes first.
    Options options_;
    printing::PrintSettings settings_;
    std::optional<printing::PpdDocument> ppd_;
    printing::PrintSession session_;
    std::unique_ptr<printing::HostCallback> callback_;
    std::unique_ptr<printing::HostShim> shim_;
    printing::PanelReport report_;
};

}  // namespace cli
