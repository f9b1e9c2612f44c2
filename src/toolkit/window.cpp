// Windows: title, frame, content view, and modal runs through the application's driver.
// A modal run ends when stopModal() is called or when the driver returns.
#include "toolkit/window.h"

#include <algorithm>

#include "toolkit/application.h"

namespace tk {

Window::Window(Rect frame) : frame_(frame), content_(std::make_shared<View>(Rect{{0, 0}, frame.size})) {}

void Window::setTitle(std::string title) { updateProperty(title_, std::move(title), "title"); }

void Window::setFrame(Rect frame) {
    if (updateProperty(frame_, frame, "frame")) content_->setFrame({{0, 0}, frame.size});
}

void Window::setContentView(std::shared_ptr<View> view) {
    if (!view) return;
    view->removeFromSuperview();
    view->setFrame({{0, 0}, frame_.size});
    updateProperty(content_, std::move(view), "contentView");
}

ModalResponse Window::runModal() {
    Application& app = Application::shared();
    // A window already running modally cannot be run a second time inside its own run.
    if (modal_) return ModalResponse::Abort;
    updateProperty(visible_, true, "visible");
    updateProperty(modal_, true, "modal");
    stopped_ = false;
    app.modalWindows_.push_back(this);
    if (ModalDriver* driver = app.modalDriver()) driver->runModalWindow(*this);
    std::erase(app.modalWindows_, this);
    updateProperty(modal_, false, "modal");
    return stopped_ ? ModalResponse::Stop : ModalResponse::Abort;
}

void Window::stopModal() {
    if (!modal_ || stopped_) return;
    stopped_ = true;
    updateProperty(modal_, false, "modal");
}

void Window::close() { updateProperty(visible_, false, "visible"); }

void Window::center() {
    const Rect screen = Application::shared().screenFrame();
    setFrame({{screen.origin.x + (screen.size.width - frame_.size.width) / 2,
               screen.origin.y + (screen.size.height - frame_.size.height) / 2},
              frame_.size});
}

}  // namespace tk
