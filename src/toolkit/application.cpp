// The process-wide application object.
// It holds the modal driver, the stack of modal windows and the screen rectangle.
#include "toolkit/application.h"

namespace tk {

Application& Application::shared() {
    static Application application;
    return application;
}

}  // namespace tk
