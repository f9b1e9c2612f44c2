// The profile-management controller's connection to the panel: the handles and table it is
// given after the load, its Advanced-pane outlet and the action of the "Management Profile" button.
#include "profilewindow/profile_control.h"

#include "panes/advanced_color_options.h"
#include "toolkit/control.h"

void ProfileControl::setPMPrint(printing::PrintSettings* printSettings, printing::PrintSession* printSession) {
    setting = printSettings;
    session = printSession;
}

// The management window is not part of the panel yet: the button's action has nothing to open.
void ProfileControl::showProfileManagementWindow(tk::Object* /*sender*/) {}

bool ProfileControl::setOutlet(const std::string& name, std::shared_ptr<tk::Object> object) {
    if (name == "onAdvancedView") {
        onAdvancedView = dynamic_cast<AdvancedColorOptions*>(object.get());
        return onAdvancedView != nullptr;
    }
    return tk::Object::setOutlet(name, std::move(object));
}

tk::ControlAction ProfileControl::actionNamed(const std::string& selector) {
    if (selector == "showProfileManagementWindow:")
        return [this](tk::Control& sender) { showProfileManagementWindow(&sender); };
    return tk::Object::actionNamed(selector);
}
