// The panel's own classes that its view description creates: the top view, both panes, the pane
// controller and the profile-management controller.
#pragma once

#include "toolkit/view_description.h"

// A registry of those classes, by their class names.
tk::ViewDescriptionRegistry panelClasses();
