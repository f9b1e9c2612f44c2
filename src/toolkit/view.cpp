// Views: frame and bounds, the subview tree, hidden flag, identifier and tag.
// Subviews are owned; the superview back pointer is cleared whenever a view leaves a tree.
#include "toolkit/view.h"

#include <algorithm>

namespace tk {

// The bounds start at origin 0,0 with the frame's size, so drawing coordinates do not depend on
// where the view sits in its superview.
View::View(Rect frame) : frame_(frame), bounds_{{0, 0}, frame.size} {}

View::~View() {
    // Subviews are shared pointers, so one held elsewhere outlives this view and would otherwise
    // keep a dangling superview pointer.
    for (const auto& subview : subviews_) subview->superview_ = nullptr;
}

void View::setFrame(Rect frame) {
    // The bounds follow only when updateProperty reports true for the frame, and they keep their
    // own origin.
    if (updateProperty(frame_, frame, "frame")) updateProperty(bounds_, Rect{bounds_.origin, frame.size}, "bounds");
}

void View::setBounds(Rect bounds) { updateProperty(bounds_, bounds, "bounds"); }

// The index must be valid, as nothing checks it here. Callers send the change notification
// themselves, once the tree is consistent.
std::shared_ptr<View> View::takeSubviewAt(std::size_t index) {
    auto view = subviews_[index];
    subviews_.erase(subviews_.begin() + static_cast<std::ptrdiff_t>(index));
    view->superview_ = nullptr;
    return view;
}

void View::addSubview(std::shared_ptr<View> view) {
    if (!view || view->superview_ == this) return;
    // A view cannot hold itself or one of its ancestors.
    for (const View* v = this; v; v = v->superview_)
        if (v == view.get()) return;
    // The by-value parameter keeps the view alive while its former superview lets go of it.
    view->removeFromSuperview();
    view->superview_ = this;
    subviews_.push_back(std::move(view));
    notifyChange("subviews");
}

void View::replaceSubview(View* old, std::shared_ptr<View> replacement) {
    const auto at = std::find_if(subviews_.begin(), subviews_.end(),
                                 [old](const auto& v) { return v.get() == old; });
    if (at == subviews_.end() || !replacement || replacement.get() == old) return;
    const auto index = static_cast<std::size_t>(at - subviews_.begin());
    const auto keepOld = takeSubviewAt(index);  // alive until the tree is consistent again
    if (replacement->superview_ == this) {
        notifyChange("subviews");
        return;
    }
    for (const View* v = this; v; v = v->superview_)
        if (v == replacement.get()) {
            // The old view is already out at this point, so observers are told even though the
            // replacement was refused.
            notifyChange("subviews");
            return;
        }
    replacement->removeFromSuperview();
    replacement->superview_ = this;
    // Replacing b in [a, b, c] gives index 1; removal leaves [a, c] and the insert yields [a, r,
    // c]. The clamp covers a list that became shorter during the notification sent by
    // removeFromSuperview.
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())),
                     std::move(replacement));
    notifyChange("subviews");
}

void View::removeFromSuperview() {
    View* parent = superview_;
    if (!parent) return;
    const auto at = std::find_if(parent->subviews_.begin(), parent->subviews_.end(),
                                 [this](const auto& v) { return v.get() == this; });
    // The superview may hold the last reference; this one keeps the object alive until the
    // function returns.
    const auto keepSelf = parent->takeSubviewAt(static_cast<std::size_t>(at - parent->subviews_.begin()));
    parent->notifyChange("subviews");
}

// The search is depth first with parents before children, so with duplicates the earliest in that
// order wins. An empty argument matches the first view that has no identifier.
View* View::viewWithIdentifier(const std::string& identifier) {
    if (identifier_ == identifier) return this;
    for (const auto& subview : subviews_)
        if (View* found = subview->viewWithIdentifier(identifier)) return found;
    return nullptr;
}

void View::setHidden(bool hidden) { updateProperty(hidden_, hidden, "hidden"); }

void View::setIdentifier(std::string identifier) { updateProperty(identifier_, std::move(identifier), "identifier"); }

void View::setTag(int tag) { updateProperty(tag_, tag, "tag"); }

void View::display() {
    drawRect(bounds_);
    // Subviews may change the tree while drawing; draw the ones present when drawing began.
    const auto subviews = subviews_;
    for (const auto& subview : subviews)
        if (!subview->isHidden()) subview->display();
}

}  // namespace tk
