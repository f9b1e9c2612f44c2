// A modal driver that plays a script: each modal run takes the next queued step (what a person
// does in that window), each open panel the next queued answer.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/application.h"

namespace tk {

class ScriptedModalDriver : public ModalDriver {
public:
    using Step = std::function<void(Window&)>;

    // Queues what happens in the next modal run; a run without a step ends at once.
    void onModal(Step step) { steps_.push_back(std::move(step)); }
    // Queues the answer of the next open panel: a path, or nullopt for Cancel.
    void onOpenPanel(std::optional<std::string> answer) { answers_.push_back(std::move(answer)); }

    void runModalWindow(Window& window) override;
    std::optional<std::string> runOpenPanel(const std::string& directory) override;

    // Titles of the windows run so far and directories of the open panels shown, in order.
    const std::vector<std::string>& modalRuns() const { return runs_; }
    const std::vector<std::string>& openPanelDirectories() const { return directories_; }
    std::size_t pendingSteps() const { return steps_.size(); }

private:
    std::deque<Step> steps_;
    std::deque<std::optional<std::string>> answers_;
    std::vector<std::string> runs_;
    std::vector<std::string> directories_;
};

}  // namespace tk
