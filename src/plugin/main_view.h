// The panel's top view: the view the host shows, holding the container of the two panes.
#pragma once

#include <string>

#include "toolkit/view.h"

class MainView_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3 : public tk::View {
public:
    static constexpr char kClassName[] = "MainView_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3";
    std::string className() const override { return kClassName; }
};
using MainView = MainView_5B1F0C92_D3A7_4E68_9B04_7C2E61D8F5A3;
