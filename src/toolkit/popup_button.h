// Pop-up menus: a list of item titles and the index of the selected item (-1 for none).
// A person chooses an item; a program may also clear the selection.
#pragma once

#include <string>
#include <vector>

#include "toolkit/control.h"

namespace tk {

class PopUpButton : public Control {
public:
    std::string className() const override { return "PopUpButton"; }

    int indexOfSelectedItem() const { return selected_; }
    int numberOfItems() const { return static_cast<int>(items_.size()); }
    // -1 clears the selection; an index outside the items leaves the selection as it is.
    void selectItemAtIndex(int index);
    // The title at `index`, empty outside the items.
    std::string itemTitleAtIndex(int index) const;
    std::string titleOfSelectedItem() const { return itemTitleAtIndex(selected_); }
    // The index of the first item titled `title`, or -1.
    int indexOfItemWithTitle(const std::string& title) const;
    void removeAllItems();
    void addItemWithTitle(std::string title);
    const std::vector<std::string>& itemTitles() const { return items_; }

    // A person chooses an item: false (nothing changes) when disabled or no such item.
    bool userSelectItemAtIndex(int index);
    bool userSelectItemWithTitle(const std::string& title);

private:
    std::vector<std::string> items_;
    int selected_ = -1;
};

}  // namespace tk
