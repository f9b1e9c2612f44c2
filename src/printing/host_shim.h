// Host shim: loads a panel bundle by path as a print dialog does (its module, the principal class
// through the one exported entry point) and drives its panels in the dialog's order of calls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plist/value.h"
#include "printing/pde_host.h"

namespace printing {

// What a dialog learns when it opens a panel.
struct PanelOpening {
    tk::View* view = nullptr;
    std::string name;
    std::string kind;
    std::vector<std::string> supportedKeys;
    bool restored = false;
    std::string restoreError;
};

// What a dialog learns when it commits a panel's values.
struct PanelCommit {
    bool saved = false;
    std::string saveError;
    plist::DictionaryRef summary;
};

class HostShim {
public:
    // Loads the bundle directory `bundlePath`: dlopens <bundle>/<name>.so (name: the directory's
    // name without its extension), creates the principal class and calls initWithBundle:.
    // Null and a one-line reason (with the loader's text) when any step fails.
    static std::unique_ptr<HostShim> load(const std::string& bundlePath, std::string* error);

    // Closes every panel that is still open, releases the principal, then closes the module's
    // handle. The module itself stays loaded, since values the panel made may outlive the shim.
    ~HostShim();
    HostShim(const HostShim&) = delete;
    HostShim& operator=(const HostShim&) = delete;

    // PDEPanelsForType:withHostInfo: with the printer-driver type unless told otherwise. The shim
    // keeps the panels; false and a reason when the bundle offers none for the type.
    bool createPanels(PDEPluginCallback* callback, std::string* error,
                      const std::string& type = kPrinterDriverPanelType);
    const std::vector<std::shared_ptr<PDEPanel>>& panels() const { return panels_; }

    // The dialog's call sequences on one panel. Opening: panelView, panelName, panelKind,
    // supportedPPDOptionKeys, willShow, restoreValuesAndReturnError:.
    static PanelOpening openPanel(PDEPanel& panel);
    // Committing: saveValuesAndReturnError:, then summaryInfo.
    static PanelCommit commitPanel(PDEPanel& panel);
    // Printing: shouldPrint.
    static bool printPanel(PDEPanel& panel) { return panel.shouldPrint(); }
    // Closing: terminate, then release, for every panel.
    void closePanels();

private:
    struct ModuleCloser {
        void operator()(void* handle) const;
    };
    using Module = std::unique_ptr<void, ModuleCloser>;

    HostShim(Module module, std::shared_ptr<tk::Bundle> bundle, std::unique_ptr<PDEPlugInPrincipal> principal);

    // Declared in release order, last first: panels, principal, bundle, module.
    Module module_;
    std::shared_ptr<tk::Bundle> bundle_;
    std::unique_ptr<PDEPlugInPrincipal> principal_;
    std::vector<std::shared_ptr<PDEPanel>> panels_;
};

}  // namespace printing
