// Controls: views a person operates. They have an enabled flag and one action. Person operations
// (named user...) refuse a disabled control, change the state, then send the action; program
// operations change the state and send nothing.
#pragma once

#include "toolkit/object.h"
#include "toolkit/view.h"

namespace tk {

class Control : public View {
public:
    using Action = ControlAction;

    std::string className() const override { return "Control"; }

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);

    void setAction(Action action) { action_ = std::move(action); }
    bool hasAction() const { return static_cast<bool>(action_); }
    // Calls the action with this control as sender; nothing when there is none.
    void sendAction();

private:
    bool enabled_ = true;
    Action action_;
};

}  // namespace tk
