// The bundle's principal class: keeps the bundle once per process and hands out one panel for
// the panel type of a printer's driver.
#include "plugin/pde_plugin.h"

#include "plugin/pde_plugin_interface.h"
#include "toolkit/bundle.h"

std::shared_ptr<tk::Bundle> pluginBundle;

bool PDEPlugIn::initWithBundle(tk::Bundle* bundle) {
    if (!pluginBundle && bundle != nullptr) pluginBundle = tk::Bundle::bundleWithPath(bundle->bundlePath());
    return true;
}

std::optional<std::vector<std::shared_ptr<printing::PDEPanel>>> PDEPlugIn::PDEPanelsForType(
    const std::string& type, printing::PDEPluginCallback* callback) {
    if (type != printing::kPrinterDriverPanelType) return std::nullopt;
    auto panel = std::make_shared<PDEPlugInInterface>();
    panel->initWithCallback(callback);
    return std::vector<std::shared_ptr<printing::PDEPanel>>{std::move(panel)};
}
