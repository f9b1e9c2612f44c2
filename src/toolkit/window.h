// Windows: a title, a frame on the screen and a content view. A modal run hands control to the
// application's modal driver until stopModal() or until the driver returns.
#pragma once

#include <memory>
#include <string>

#include "toolkit/geometry.h"
#include "toolkit/object.h"
#include "toolkit/view.h"

namespace tk {

// How a modal run ended: stopped by stopModal(), or abandoned by the driver (or no driver).
enum class ModalResponse { Stop, Abort };

class Window : public Object {
public:
    explicit Window(Rect frame = {{0, 0}, {480, 360}});

    std::string className() const override { return "Window"; }

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    // The window's rectangle on the screen; its content view has the same size at origin 0,0.
    Rect frame() const { return frame_; }
    void setFrame(Rect frame);
    View* contentView() const { return content_.get(); }
    void setContentView(std::shared_ptr<View> view);

    // Shows the window and runs it modally; returns when the run ends.
    ModalResponse runModal();
    // Ends the running modal run of this window; nothing when it is not running modally.
    void stopModal();
    void close();
    // Places the window in the middle of the application's screen.
    void center();
    bool isVisible() const { return visible_; }
    bool isModal() const { return modal_; }

private:
    std::string title_;
    Rect frame_;
    std::shared_ptr<View> content_;
    bool visible_ = false;
    bool modal_ = false;
    bool stopped_ = false;
};

}  // namespace tk
