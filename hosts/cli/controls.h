// The panel's controls as a host sees them: every control of the two panes' tables found in the
// panel's view tree, in table order, with what a person sees of it.
#pragma once

#include <string>
#include <vector>

namespace tk {
class View;
}

namespace cli {

enum class ControlKind { PopUp, CheckBox, Button, StaticText, TabView };

// One control: the view itself and what is shown of it.
struct ControlInfo {
    tk::View* view = nullptr;
    std::string identifier;
    int tag = 0;
    ControlKind kind = ControlKind::StaticText;
    bool advancedPane = false;   // in the Advanced Color Options pane (tags from 1000)
    bool shown = false;          // no enclosing view is hidden
    bool enabled = true;
    std::string title;                // button title or label text; empty for menus and tab views
    std::vector<std::string> items;   // menu items or tab labels
    int selected = -1;                // selected item or tab, -1 for none
    bool checked = false;             // check boxes
};

// Pane names as the panel titles them.
inline constexpr char kColorPaneName[] = "Color Options";
inline constexpr char kAdvancedPaneName[] = "Advanced Color Options";

// Every table control under `root` (tab contents included), sorted by tag, table order.
std::vector<ControlInfo> listControls(tk::View* root);

// The kind as the listing names it: "pop-up", "check box", "button", "static text", "tab view".
const char* kindName(ControlKind kind);

}  // namespace cli
