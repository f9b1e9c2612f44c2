// Group boxes: a titled frame around other views, with no behaviour of its own.
// Part of the view tree like any view; the title is the only state it adds.
#pragma once

#include <string>

#include "toolkit/view.h"

namespace tk {

class Box : public View {
public:
    std::string className() const override { return "Box"; }

    const std::string& title() const { return title_; }
    void setTitle(std::string title);

private:
    std::string title_;
};

}  // namespace tk
