// Pop-up menus: items, selection, and a person choosing an item.
// Program selection ignores indexes outside the items; -1 clears.
#include "toolkit/popup_button.h"

#include <algorithm>

namespace tk {

// Keeps a list of titles and the index of the chosen one, where -1 means no selection. Program and
// person choices both end in selectItemAtIndex; the person's route first checks that the control
// is enabled and the item exists, and sends the action afterwards.
void PopUpButton::selectItemAtIndex(int index) {
    if (index < -1 || index >= numberOfItems()) return;
    updateProperty(selected_, index, "selectedIndex");
}

std::string PopUpButton::itemTitleAtIndex(int index) const {
    if (index < 0 || index >= numberOfItems()) return {};
    return items_[static_cast<std::size_t>(index)];
}

int PopUpButton::indexOfItemWithTitle(const std::string& title) const {
    const auto at = std::find(items_.begin(), items_.end(), title);
    return at == items_.end() ? -1 : static_cast<int>(at - items_.begin());
}

void PopUpButton::removeAllItems() {
    if (items_.empty()) return;
    items_.clear();
    notifyChange("items");
    updateProperty(selected_, -1, "selectedIndex");
}

void PopUpButton::addItemWithTitle(std::string title) {
    items_.push_back(std::move(title));
    notifyChange("items");
}

bool PopUpButton::userSelectItemAtIndex(int index) {
    // Here -1 is refused, although selectItemAtIndex takes it, so a person cannot clear the
    // selection.
    if (!isEnabled() || index < 0 || index >= numberOfItems()) return false;
    selectItemAtIndex(index);
    sendAction();
    return true;
}

bool PopUpButton::userSelectItemWithTitle(const std::string& title) {
    // An unknown title becomes -1, which the index version refuses, so the selection stays and no
    // action is sent.
    return userSelectItemAtIndex(indexOfItemWithTitle(title));
}

}  // namespace tk
