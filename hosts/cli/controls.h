// The panel's controls as a host sees them: every control view with an identifier found in the
// panel's view tree, grouped under the pane view it lies in, with what a person sees of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tk {
class View;
}

namespace cli {

enum class ControlKind { PopUp, CheckBox, Button, StaticText, TextField, Table, TabView, Other };

// One control: the view itself and what is shown of it.
struct ControlInfo {
    tk::View* view = nullptr;
    std::string identifier;
    int tag = 0;
    ControlKind kind = ControlKind::StaticText;
    bool shown = false;          // no enclosing view is hidden
    bool enabled = true;
    std::string title;                // button title, label or field text; empty for menus and tab views
    std::vector<std::string> items;   // menu items or tab labels
    int selected = -1;                // selected item, tab or table row, -1 for none
    bool checked = false;             // check boxes
};

// One pane: the nearest view around its controls that carries an identifier and is neither a
// control nor a box (a box only groups controls inside a pane).
struct PaneInfo {
    std::string identifier;  // the pane view's identifier; empty for controls outside every pane
    std::string name;        // as the panel titles the pane, else its identifier
    bool shown = false;      // neither the pane nor a view around it is hidden
    std::vector<ControlInfo> controls;  // in tag order
};

// Every pane under `root` (tab contents included) that holds a control, in the order of the view
// tree, each with its controls in tag order.
std::vector<PaneInfo> listPanes(tk::View* root);

// The control called `identifier` in `panes`, or null; points into `panes`, which must outlive it.
const ControlInfo* findControl(const std::vector<PaneInfo>& panes, std::string_view identifier);
const ControlInfo* findControl(const std::vector<PaneInfo>&& panes, std::string_view identifier) = delete;

// The kind as the listing names it: "pop-up", "check box", "button", "static text", ...
const char* kindName(ControlKind kind);

}  // namespace cli
