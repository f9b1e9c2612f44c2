// Building small view trees of real toolkit widgets in tests: a view added under its parent with
// an identifier and a tag, and tab views with one empty content view per tab.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "toolkit/tab_view.h"
#include "toolkit/view.h"

namespace testsupport {

template <typename T>
std::shared_ptr<T> addView(tk::View& parent, const std::string& identifier, int tag) {
    auto view = std::make_shared<T>();
    view->setIdentifier(identifier);
    view->setTag(tag);
    parent.addSubview(view);
    return view;
}

// Appends one tab per label, each with an empty content view.
inline void addTabs(tk::TabView& tabs, std::initializer_list<const char*> labels) {
    for (const char* label : labels) {
        auto item = std::make_shared<tk::TabViewItem>(label);
        item->setLabel(label);
        item->setView(std::make_shared<tk::View>());
        tabs.addTabViewItem(item);
    }
}

}  // namespace testsupport
