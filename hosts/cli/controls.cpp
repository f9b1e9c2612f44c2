// Walking the panel's view tree for its controls: every control view with an identifier, under
// the pane view around it. Tab contents are walked through their tab view, since only the
// selected tab's view is a subview.
#include "controls.h"

#include <algorithm>

#include "toolkit/box.h"
#include "toolkit/button.h"
#include "toolkit/popup_button.h"
#include "toolkit/tab_view.h"
#include "toolkit/table_view.h"
#include "toolkit/text_field.h"
#include "toolkit/text_label.h"

namespace cli {

namespace {

// The panes the panel titles, by their views' identifiers.
struct PaneTitle {
    const char* identifier;
    const char* name;
};
constexpr PaneTitle kPaneTitles[] = {
    {"ColorOptions", "Color Options"},
    {"AdvancedColorOptions", "Advanced Color Options"},
};
constexpr char kUnnamedPane[] = "Panel";

std::string paneName(const std::string& identifier) {
    for (const auto& title : kPaneTitles)
        if (identifier == title.identifier) return title.name;
    return identifier.empty() ? kUnnamedPane : identifier;
}

// Fills `info` from `view` when it is a control view; false for views that only hold others.
bool describe(tk::View* view, ControlInfo& info) {
    if (auto* menu = dynamic_cast<tk::PopUpButton*>(view)) {
        info.kind = ControlKind::PopUp;
        info.items = menu->itemTitles();
        info.selected = menu->indexOfSelectedItem();
    } else if (auto* button = dynamic_cast<tk::Button*>(view)) {
        bool checkBox = button->buttonType() == tk::ButtonType::CheckBox;
        info.kind = checkBox ? ControlKind::CheckBox : ControlKind::Button;
        info.title = button->title();
        info.checked = checkBox && button->state() != tk::kOffState;
    } else if (auto* field = dynamic_cast<tk::TextField*>(view)) {
        info.kind = ControlKind::TextField;
        info.title = field->stringValue();
    } else if (auto* table = dynamic_cast<tk::TableView*>(view)) {
        info.kind = ControlKind::Table;
        info.selected = table->selectedRow();
    } else if (auto* label = dynamic_cast<tk::TextLabel*>(view)) {
        info.kind = ControlKind::StaticText;
        info.title = label->stringValue();
    } else if (auto* tabs = dynamic_cast<tk::TabView*>(view)) {
        info.kind = ControlKind::TabView;
        for (int i = 0; i < tabs->numberOfTabViewItems(); ++i) info.items.push_back(tabs->tabViewItemAtIndex(i)->label());
        info.selected = tabs->indexOfSelectedTabViewItem();
    } else if (dynamic_cast<tk::Control*>(view)) {
        info.kind = ControlKind::Other;
    } else {
        return false;
    }
    if (auto* control = dynamic_cast<tk::Control*>(view)) info.enabled = control->isEnabled();
    return true;
}

// The views inside `view`: its subviews, then the content of every tab that is not one of them.
std::vector<tk::View*> childrenOf(tk::View* view) {
    std::vector<tk::View*> children;
    for (const auto& child : view->subviews()) children.push_back(child.get());
    if (auto* tabs = dynamic_cast<tk::TabView*>(view))
        for (int i = 0; i < tabs->numberOfTabViewItems(); ++i)
            if (tk::View* content = tabs->tabViewItemAtIndex(i)->view();
                content && std::find(children.begin(), children.end(), content) == children.end())
                children.push_back(content);
    return children;
}

// Walks `view` inside the pane `panes[pane]`; a view that is a pane opens a new one.
void walk(tk::View* view, bool hidden, std::size_t pane, std::vector<PaneInfo>& panes) {
    hidden = hidden || view->isHidden();
    ControlInfo info;
    const bool control = describe(view, info);
    if (control && !view->identifier().empty()) {
        info.view = view;
        info.identifier = view->identifier();
        info.tag = view->tag();
        info.shown = !hidden;
        panes[pane].controls.push_back(std::move(info));
    } else if (!control && !view->identifier().empty() && !dynamic_cast<tk::Box*>(view)) {
        panes.push_back({view->identifier(), paneName(view->identifier()), !hidden, {}});
        pane = panes.size() - 1;
    }
    for (tk::View* child : childrenOf(view)) walk(child, hidden, pane, panes);
}

}  // namespace

std::vector<PaneInfo> listPanes(tk::View* root) {
    std::vector<PaneInfo> panes = {{"", kUnnamedPane, true, {}}};  // controls outside every pane
    if (root) walk(root, false, 0, panes);
    std::erase_if(panes, [](const PaneInfo& p) { return p.controls.empty(); });
    for (auto& pane : panes)
        std::stable_sort(pane.controls.begin(), pane.controls.end(),
                         [](const ControlInfo& a, const ControlInfo& b) { return a.tag < b.tag; });
    return panes;
}

const ControlInfo* findControl(const std::vector<PaneInfo>& panes, std::string_view identifier) {
    for (const auto& pane : panes)
        for (const auto& control : pane.controls)
            if (control.identifier == identifier) return &control;
    return nullptr;
}

const char* kindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::PopUp: return "pop-up";
        case ControlKind::CheckBox: return "check box";
        case ControlKind::Button: return "button";
        case ControlKind::StaticText: return "static text";
        case ControlKind::TextField: return "text field";
        case ControlKind::Table: return "table";
        case ControlKind::TabView: return "tab view";
        case ControlKind::Other: return "control";
    }
    return "control";
}

}  // namespace cli
