// The scripted modal driver: plays queued steps and open-panel answers in order.
// It also records which windows ran and which folders the open panels started in.
#include "toolkit/scripted_driver.h"

#include "toolkit/window.h"

namespace tk {

void ScriptedModalDriver::runModalWindow(Window& window) {
    runs_.push_back(window.title());
    if (steps_.empty()) return;
    const Step step = std::move(steps_.front());
    steps_.pop_front();
    step(window);
}

std::optional<std::string> ScriptedModalDriver::runOpenPanel(const std::string& directory) {
    directories_.push_back(directory);
    if (answers_.empty()) return std::nullopt;
    auto answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

}  // namespace tk
