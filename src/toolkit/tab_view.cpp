// Tab views: tabs with labels and content views, and the selected tab shown as the one subview.
// The first tab added is selected; selecting swaps the tab view's subview.
#include "toolkit/tab_view.h"

namespace tk {

TabViewItem::TabViewItem(std::string identifier)
    : identifier_(std::move(identifier)), view_(std::make_shared<View>()) {}

void TabViewItem::setLabel(std::string label) { updateProperty(label_, std::move(label), "label"); }

void TabViewItem::setView(std::shared_ptr<View> view) {
    if (!view) view = std::make_shared<View>();
    updateProperty(view_, std::move(view), "view");
}

TabViewItem* TabView::tabViewItemAtIndex(int index) const {
    if (index < 0 || index >= numberOfTabViewItems()) return nullptr;
    return items_[static_cast<std::size_t>(index)].get();
}

void TabView::addTabViewItem(std::shared_ptr<TabViewItem> item) {
    if (!item) return;
    items_.push_back(std::move(item));
    notifyChange("tabViewItems");
    if (selected_ < 0) selectTabViewItemAtIndex(0);
}

void TabView::selectTabViewItemAtIndex(int index) {
    TabViewItem* item = tabViewItemAtIndex(index);
    if (!item || index == selected_) return;
    const auto& content = item->viewOwner();
    content->setFrame(bounds());
    if (subviews().empty())
        addSubview(content);
    else
        replaceSubview(subviews().front().get(), content);
    selected_ = index;
    notifyChange("selectedTab");
}

bool TabView::userSelectTabAtIndex(int index) {
    if (!tabViewItemAtIndex(index)) return false;
    selectTabViewItemAtIndex(index);
    return true;
}

}  // namespace tk
