// Push buttons and check boxes: a title and an integer state (check box: 0 off, 1 on).
// The button type decides what a person's click does to the state.
#pragma once

#include <string>

#include "toolkit/control.h"

namespace tk {

enum class ButtonType { Push, CheckBox };

inline constexpr int kOffState = 0;
inline constexpr int kOnState = 1;

class Button : public Control {
public:
    explicit Button(ButtonType type = ButtonType::Push) : type_(type) {}

    std::string className() const override { return "Button"; }

    ButtonType buttonType() const { return type_; }
    void setButtonType(ButtonType type);
    // A check box has no mixed state: any state other than 0 reads as on.
    int state() const { return state_; }
    void setState(int state);
    const std::string& title() const { return title_; }
    void setTitle(std::string title);

    // A person clicks: a check box toggles its state, then the action is sent.
    bool userClick();

private:
    ButtonType type_;
    int state_ = kOffState;
    std::string title_;
};

}  // namespace tk
