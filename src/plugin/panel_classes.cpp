// The registry of the panel's own classes for loading its view description.
#include "plugin/panel_classes.h"

#include "panes/advanced_color_options.h"
#include "panes/color_options.h"
#include "plugin/main_view.h"
#include "plugin/pain_change_controller.h"
#include "profilewindow/profile_control.h"

// Pairs each of the panel's own class names with a factory that makes a new shared object, so a
// view load can create these types by name. The registry is built afresh on every call and
// returned by value, so callers share no state through it.
tk::ViewDescriptionRegistry panelClasses() {
    tk::ViewDescriptionRegistry registry;
    registry.registerClass(MainView::kClassName, [] { return std::make_shared<MainView>(); });
    registry.registerClass(ColorOptions::kClassName, [] { return std::make_shared<ColorOptions>(); });
    registry.registerClass(AdvancedColorOptions::kClassName, [] { return std::make_shared<AdvancedColorOptions>(); });
    registry.registerClass(PainChangeController::kClassName, [] { return std::make_shared<PainChangeController>(); });
    registry.registerClass(ProfileControl::kClassName, [] { return std::make_shared<ProfileControl>(); });
    return registry;
}
