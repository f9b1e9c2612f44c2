// Setting up the host's objects for a run of tq46-color and the panel calls made through the shim.
#include "host_session.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "output.h"
#include "printing/print_settings_file.h"
#include "printing/stdout_guard.h"

namespace cli {

// Gathers what one command needs to talk to the panel and reports failures as a CommandFailure
// with an exit status. The constructor reads the settings and the PPD and builds the callback from
// them; openPanel() then loads the bundle. commitPanel() and summaryInfo() need that step first,
// because shim_ is null until it has run. Panel calls run under a StandardOutputSilencer held for
// the whole method. writeSettings() is a separate last step, the only one here that saves
// settings_ to the file.
printing::PrintSettings readPrintSettings(const std::string& path) {
    if (path.empty()) return {};
    std::string error;
    auto settings = printing::loadPrintSettings(path, &error);
    if (!settings) throw CommandFailure(kExitUsage, error);
    return std::move(*settings);
}

void requireStorableSettings(const printing::PrintSettings& settings, const Options& options) {
    auto refuse = [&](const std::string& entry) {
        throw CommandFailure(kExitUsage, "print settings " + printable(options.settings) + ": " + entry +
                                             " is no dictionary, so nothing could be stored; the file is left as it is");
    };
    const std::string model = std::string("the entry \"") + printing::kModelCode + "\"";
    const plist::Value* entry = settings.value(printing::kModelCode);
    // A missing entry passes, for the model as for the queue below; only one of the wrong type is
    // refused.
    if (!entry) return;
    if (!entry->dictionary()) refuse(model);
    const plist::Value* queue = entry->dictionary()->find(options.printer);
    if (queue && !queue->dictionary()) refuse("the entry of queue " + quotable(options.printer) + " in " + model);
}

namespace {

// Creates the folders of the user's configuration path that do not exist yet, private to the user.
void makePrivateFolders(const std::filesystem::path& folder) {
    std::error_code ec;
    // Recursion stops at the first folder that exists. With only /a present, /a/b/c creates /a/b
    // and then /a/b/c. A failed check also stops it, without trying mkdir.
    if (folder.empty() || std::filesystem::exists(folder, ec) || ec) return;
    makePrivateFolders(folder.parent_path());
    // EEXIST is accepted because the folder may have appeared since the check above.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw CommandFailure(kExitRefused, "cannot create " + folder.string() + ": " + std::strerror(errno));
}

}  // namespace

HostSession::HostSession(const Options& options)
    : options_(options),
      settings_(readPrintSettings(options.settings)),
      session_(std::make_shared<printing::Printer>(options.printer, options.deviceUri)) {
    std::string error;
    ppd_ = printing::PpdDocument::open(options.ppd, &error);
    if (!ppd_) throw CommandFailure(kExitUsage, error);
    // The callback gets the addresses of settings_ and session_, which stay fixed because a
    // HostSession can be neither copied nor moved.
    callback_ = std::make_unique<printing::HostCallback>(&settings_, &session_, ppd_->file());
}

HostSession::~HostSession() {
    printing::StandardOutputSilencer silence;
    // Reset here and not left to member destruction, which would run after `silence` has already
    // ended.
    shim_.reset();
}

printing::PanelOpening HostSession::openPanel() {
    printing::StandardOutputSilencer silence;
    std::string error;
    shim_ = printing::HostShim::load(options_.bundle, &error);
    if (!shim_) throw CommandFailure(kExitUsage, error);
    if (!shim_->createPanels(callback_.get(), &error)) throw CommandFailure(kExitUsage, error);
    auto opening = printing::HostShim::openPanel(panel());
    // Taken before the checks below, which need viewLoadError to tell a broken view description
    // (kExitUsage) from a panel that simply gave no view (kExitRefused).
    report_ = panel().panelReport();
    if (!opening.view && !report_.viewLoadError.empty())
        throw CommandFailure(kExitUsage, "the panel's view description does not load: " + printable(report_.viewLoadError));
    if (!opening.view) throw CommandFailure(kExitRefused, "the panel gave no view");
    if (!opening.restored) throw CommandFailure(kExitRefused, "the panel could not restore its values: " + opening.restoreError);
    return opening;
}

printing::PanelCommit HostSession::commitPanel() {
    printing::StandardOutputSilencer silence;
    auto commit = printing::HostShim::commitPanel(panel());
    if (!commit.saved) throw CommandFailure(kExitRefused, "the panel could not save its values: " + commit.saveError);
    return commit;
}

plist::DictionaryRef HostSession::summaryInfo() {
    printing::StandardOutputSilencer silence;
    return panel().summaryInfo();
}

void HostSession::writeSettings() {
    requireSettingsFile(options_);
    // Only the default path gets its folders made; for any other path a missing folder is left for
    // the save to report.
    if (options_.settingsIsDefault) makePrivateFolders(std::filesystem::path(options_.settings).parent_path());
    std::string error;
    if (!printing::savePrintSettings(settings_, options_.settings, &error)) throw CommandFailure(kExitRefused, error);
}

}  // namespace cli
