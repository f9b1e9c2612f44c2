// Walking the panel's view tree for the controls of its two tables. A control belongs to a table
// when it has an identifier and a tag in a table's range; tab contents are walked through their
// tab view, since only the selected tab's view is a subview.
#include "controls.h"

#include <algorithm>

#include "toolkit/button.h"
#include "toolkit/popup_button.h"
#include "toolkit/tab_view.h"
#include "toolkit/text_label.h"

namespace cli {

namespace {

// Tag ranges of the two tables: Color pane positions 0-12, Advanced pane positions 1000-1045.
constexpr int kColorTagFirst = 0;
constexpr int kColorTagLast = 12;
constexpr int kAdvancedTagFirst = 1000;
constexpr int kAdvancedTagLast = 1045;

bool isTableTag(int tag) {
    return (tag >= kColorTagFirst && tag <= kColorTagLast) || (tag >= kAdvancedTagFirst && tag <= kAdvancedTagLast);
}

// Fills `info` from `view` when it is a kind of control the tables hold; false otherwise.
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
    } else if (auto* label = dynamic_cast<tk::TextLabel*>(view)) {
        info.kind = ControlKind::StaticText;
        info.title = label->stringValue();
    } else if (auto* tabs = dynamic_cast<tk::TabView*>(view)) {
        info.kind = ControlKind::TabView;
        for (int i = 0; i < tabs->numberOfTabViewItems(); ++i) info.items.push_back(tabs->tabViewItemAtIndex(i)->label());
        info.selected = tabs->indexOfSelectedTabViewItem();
    } else {
        return false;
    }
    if (auto* control = dynamic_cast<tk::Control*>(view)) info.enabled = control->isEnabled();
    return true;
}

void walk(tk::View* view, bool hidden, std::vector<ControlInfo>& found) {
    hidden = hidden || view->isHidden();
    ControlInfo info;
    if (!view->identifier().empty() && isTableTag(view->tag()) && describe(view, info)) {
        info.view = view;
        info.identifier = view->identifier();
        info.tag = view->tag();
        info.advancedPane = view->tag() >= kAdvancedTagFirst;
        info.shown = !hidden;
        found.push_back(std::move(info));
    }
    std::vector<tk::View*> children;
    for (const auto& child : view->subviews()) children.push_back(child.get());
    if (auto* tabs = dynamic_cast<tk::TabView*>(view))
        for (int i = 0; i < tabs->numberOfTabViewItems(); ++i)
            if (tk::View* content = tabs->tabViewItemAtIndex(i)->view();
                content && std::find(children.begin(), children.end(), content) == children.end())
                children.push_back(content);
    for (tk::View* child : children) walk(child, hidden, found);
}

}  // namespace

std::vector<ControlInfo> listControls(tk::View* root) {
    std::vector<ControlInfo> found;
    if (root) walk(root, false, found);
    std::stable_sort(found.begin(), found.end(), [](const ControlInfo& a, const ControlInfo& b) { return a.tag < b.tag; });
    return found;
}

const char* kindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::PopUp: return "pop-up";
        case ControlKind::CheckBox: return "check box";
        case ControlKind::Button: return "button";
        case ControlKind::StaticText: return "static text";
        case ControlKind::TabView: return "tab view";
    }
    return "control";
}

}  // namespace cli
