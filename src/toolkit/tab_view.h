// Tab views: an ordered list of tabs, each a label and a content view; the selected tab's view
// is the tab view's one subview.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/view.h"

namespace tk {

class TabViewItem : public Object {
public:
    explicit TabViewItem(std::string identifier = {});

    std::string className() const override { return "TabViewItem"; }

    const std::string& identifier() const { return identifier_; }
    const std::string& label() const { return label_; }
    void setLabel(std::string label);
    // The tab's content view; a tab always has one.
    View* view() const { return view_.get(); }
    const std::shared_ptr<View>& viewOwner() const { return view_; }
    void setView(std::shared_ptr<View> view);

private:
    std::string identifier_;
    std::string label_;
    std::shared_ptr<View> view_;
};

class TabView : public View {
public:
    std::string className() const override { return "TabView"; }

    int numberOfTabViewItems() const { return static_cast<int>(items_.size()); }
    // The tab at `index`, or null outside the tabs.
    TabViewItem* tabViewItemAtIndex(int index) const;
    // Appends a tab; the first tab added becomes the selected one.
    void addTabViewItem(std::shared_ptr<TabViewItem> item);
    // Selects the tab at `index`; nothing for an index outside the tabs.
    void selectTabViewItemAtIndex(int index);
    int indexOfSelectedTabViewItem() const { return selected_; }

    // A person clicks a tab: false when there is no such tab.
    bool userSelectTabAtIndex(int index);

private:
    std::vector<std::shared_ptr<TabViewItem>> items_;
    int selected_ = -1;
};

}  // namespace tk
