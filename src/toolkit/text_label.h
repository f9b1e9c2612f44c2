// Text labels: a view showing one text, not editable.
// Programs set its text; a person cannot change it.
#pragma once

#include <string>

#include "toolkit/view.h"

namespace tk {

class TextLabel : public View {
public:
    std::string className() const override { return "TextLabel"; }

    const std::string& stringValue() const { return text_; }
    void setStringValue(std::string text);

private:
    std::string text_;
};

}  // namespace tk
