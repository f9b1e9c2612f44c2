// The file-open dialog, run through the application's modal driver.
// Without a driver, or without a chosen path, the panel answers Cancel.
#include "toolkit/open_panel.h"

#include "toolkit/application.h"

namespace tk {

PanelResponse OpenPanel::runModalForDirectory(const std::string& directory) {
    path_.clear();
    ModalDriver* driver = Application::shared().modalDriver();
    if (!driver) return PanelResponse::Cancel;
    auto chosen = driver->runOpenPanel(directory);
    if (!chosen || chosen->empty()) return PanelResponse::Cancel;
    path_ = std::move(*chosen);
    return PanelResponse::OK;
}

}  // namespace tk
