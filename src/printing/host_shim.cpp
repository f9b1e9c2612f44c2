// Loading a panel bundle with dlopen and the print dialog's call sequences on its panels.
#include "printing/host_shim.h"

#include <dlfcn.h>

#include <filesystem>

#include "toolkit/bundle.h"

namespace printing {

namespace {

// The loader's last error text, or a placeholder when it has none.
std::string loaderError() {
    // dlerror clears the error as it returns it, so the text is fetched once and kept; a second
    // call would give null.
    const char* text = dlerror();
    return text ? text : "unknown loader error";
}

// <bundle>/<name>.so for the bundle directory <...>/<name>.<extension>.
std::filesystem::path modulePathOf(const std::filesystem::path& bundle) {
    // For example, /p/Foo.plugin has the stem Foo and gives /p/Foo.plugin/Foo.so.
    return bundle / (bundle.stem().string() + ".so");
}

}  // namespace

void HostShim::ModuleCloser::operator()(void* handle) const { dlclose(handle); }

HostShim::HostShim(Module module, std::shared_ptr<tk::Bundle> bundle,
                   std::unique_ptr<PDEPlugInPrincipal> principal)
    : module_(std::move(module)), bundle_(std::move(bundle)), principal_(std::move(principal)) {}

// Panels are terminated here, while the principal and the module handle are still held; the
// members are released only afterwards.
HostShim::~HostShim() { closePanels(); }

// The locals are declared module first, so a failed step destroys the principal before the
// module's handle is closed.
std::unique_ptr<HostShim> HostShim::load(const std::string& bundlePath, std::string* error) {
    auto fail = [error](std::string reason) {
        if (error) *error = std::move(reason);
        return nullptr;
    };
    std::error_code ec;
    std::filesystem::path bundle = std::filesystem::path(bundlePath).lexically_normal();
    // A path such as /p/Foo.plugin/ has an empty last component, which would leave modulePathOf no
    // stem; the parent path is /p/Foo.plugin.
    if (!bundle.has_filename()) bundle = bundle.parent_path();
    if (!std::filesystem::is_directory(bundle, ec)) return fail("no bundle at " + bundlePath);

    std::filesystem::path modulePath = modulePathOf(bundle);
    // The module stays mapped after dlclose: values the panel made (dictionaries it stored in the
    // print settings, the summary) keep running its code when the host releases them later.
    Module module(dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
    if (!module) return fail("cannot load bundle " + bundlePath + ": " + loaderError());

    // Discards any older error, so that loaderError below reports this lookup alone.
    dlerror();
    void* symbol = dlsym(module.get(), kPrincipalClassEntrySymbol);
    if (!symbol)
        return fail("bundle " + bundlePath + " has no entry point " + kPrincipalClassEntrySymbol + ": " +
                    loaderError());
    auto entry = reinterpret_cast<PrincipalClassEntry>(symbol);

    // Takes ownership of the new instance; the entry point may return null, since it can allocate
    // with nothrow.
    std::unique_ptr<PDEPlugInPrincipal> principal(entry());
    if (!principal) return fail("bundle " + bundlePath + " created no principal class");
    auto tkBundle = tk::Bundle::bundleWithPath(bundle.string());
    if (!tkBundle) return fail("cannot open bundle " + bundlePath);
    if (!principal->initWithBundle(tkBundle.get()))
        return fail("bundle " + bundlePath + " refused to initialise");
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<HostShim>(new HostShim(std::move(module), std::move(tkBundle), std::move(principal)));
}

// Appends to the panels already kept, so a repeated call adds to them; null entries are dropped.
bool HostShim::createPanels(PDEPluginCallback* callback, std::string* error, const std::string& type) {
    auto panels = principal_->PDEPanelsForType(type, callback);
    if (!panels || panels->empty()) {
        if (error) *error = "the bundle offers no panel of type " + type;
        return false;
    }
    for (auto& panel : *panels)
        if (panel) panels_.push_back(std::move(panel));
    return true;
}

// The order matters: willShow may act only on views that are already loaded, and panelView is what
// loads them.
PanelOpening HostShim::openPanel(PDEPanel& panel) {
    PanelOpening opening;
    opening.view = panel.panelView();
    opening.name = panel.panelName();
    opening.kind = panel.panelKind();
    opening.supportedKeys = panel.supportedPPDOptionKeys();
    panel.willShow();
    opening.restored = panel.restoreValuesAndReturnError(&opening.restoreError);
    return opening;
}

// The summary is taken even when saving reports failure.
PanelCommit HostShim::commitPanel(PDEPanel& panel) {
    PanelCommit commit;
    commit.saved = panel.saveValuesAndReturnError(&commit.saveError);
    commit.summary = panel.summaryInfo();
    return commit;
}

// Every panel is terminated before any is released. Clearing the list makes a second call, such as
// the destructor's, do nothing.
void HostShim::closePanels() {
    for (auto& panel : panels_) panel->terminate();
    panels_.clear();
}

}  // namespace printing
