// Controls: the enabled flag and the action.
// The action is called with the control as sender, from a copy so it may replace itself.
#include "toolkit/control.h"

namespace tk {

void Control::setEnabled(bool enabled) { updateProperty(enabled_, enabled, "enabled"); }

void Control::sendAction() {
    if (!action_) return;
    // The action may replace this control's action while it runs; call a copy.
    const Action action = action_;
    action(*this);
}

}  // namespace tk
