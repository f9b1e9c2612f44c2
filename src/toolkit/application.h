// The process-wide application object: the screen, and the modal driver the host installs so
// that modal windows and open panels run without a display.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/geometry.h"

namespace tk {

class Window;

// Runs modal sessions on behalf of a person: a scripted driver in tests and the command-line
// host, a real event loop in a dialog.
class ModalDriver {
public:
    virtual ~ModalDriver() = default;
    // Operates `window` until it is no longer modal (stopModal) or the driver has nothing to do.
    virtual void runModalWindow(Window& window) = 0;
    // The path a person chooses in an open panel starting in `directory`, or nullopt for Cancel.
    virtual std::optional<std::string> runOpenPanel(const std::string& directory) = 0;
};

class Application {
public:
    static Application& shared();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The driver of modal sessions; without one every modal run ends at once, aborted.
    void setModalDriver(std::shared_ptr<ModalDriver> driver) { driver_ = std::move(driver); }
    ModalDriver* modalDriver() const { return driver_.get(); }

    // The innermost window running modally, or null.
    Window* modalWindow() const { return modalWindows_.empty() ? nullptr : modalWindows_.back(); }

    Rect screenFrame() const { return screen_; }
    void setScreenFrame(Rect screen) { screen_ = screen; }

private:
    friend class Window;
    Application() = default;

    std::shared_ptr<ModalDriver> driver_;
    std::vector<Window*> modalWindows_;
    Rect screen_{{0, 0}, {1440, 900}};
};

}  // namespace tk
