// The process-wide application object.
#include "toolkit/application.h"

namespace tk {

Application& Application::shared() {
    static Application application;
    return application;
}

}  // namespace tk
