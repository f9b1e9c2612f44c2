// Views: a rectangle in its superview with a tree of subviews, hidden flag, identifier and tag.
// A view owns its subviews; its superview is a plain back pointer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/geometry.h"
#include "toolkit/object.h"

namespace tk {

class View : public Object {
public:
    View() = default;
    explicit View(Rect frame);
    ~View() override;

    std::string className() const override { return "View"; }

    // The frame is the view's rectangle in its superview; setting it also gives the bounds its size.
    Rect frame() const { return frame_; }
    void setFrame(Rect frame);
    // The bounds are the view's own coordinate rectangle.
    Rect bounds() const { return bounds_; }
    void setBounds(Rect bounds);
    virtual bool isFlipped() const { return false; }

    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    View* superview() const { return superview_; }
    // Appends `view` (taking it from a former superview); nothing when it is already a subview.
    void addSubview(std::shared_ptr<View> view);
    // Puts `replacement` in the place of `old`; when `replacement` already is a subview, `old` is
    // only removed. Nothing happens when `old` is no subview of this view.
    void replaceSubview(View* old, std::shared_ptr<View> replacement);
    void removeFromSuperview();
    // The first view with `identifier` in this view's tree, this view included, or null.
    View* viewWithIdentifier(const std::string& identifier);

    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier);
    int tag() const { return tag_; }
    void setTag(int tag);

    // Draws the view into the current graphics context: drawRect over the bounds, then every
    // subview that is not hidden.
    virtual void display();
    virtual void drawRect(Rect dirty) { (void)dirty; }

private:
    // Detaches the subview at `index` from this view and returns its owner.
    std::shared_ptr<View> takeSubviewAt(std::size_t index);

    Rect frame_{};
    Rect bounds_{};
    std::vector<std::shared_ptr<View>> subviews_;
    View* superview_ = nullptr;
    bool hidden_ = false;
    std::string identifier_;
    int tag_ = 0;
};

}  // namespace tk
