// Push buttons and check boxes: state, title and a person's click.
// A check box keeps only off and on; a push button keeps what it is given.
#include "toolkit/button.h"

namespace tk {

void Button::setButtonType(ButtonType type) {
    if (!updateProperty(type_, type, "buttonType")) return;
    setState(state_);  // a check box keeps only off and on
}

void Button::setState(int state) {
    if (type_ == ButtonType::CheckBox) state = state != kOffState ? kOnState : kOffState;
    updateProperty(state_, state, "state");
}

void Button::setTitle(std::string title) { updateProperty(title_, std::move(title), "title"); }

bool Button::userClick() {
    if (!isEnabled()) return false;
    if (type_ == ButtonType::CheckBox) setState(state_ == kOnState ? kOffState : kOnState);
    sendAction();
    return true;
}

}  // namespace tk
