// Scoped guard that points the process's standard output at /dev/null, so that output a panel
// writes during its calls never mixes with what the host prints; restored on every path.
#pragma once

namespace printing {

class StandardOutputSilencer {
public:
    StandardOutputSilencer();
    ~StandardOutputSilencer();
    StandardOutputSilencer(const StandardOutputSilencer&) = delete;
    StandardOutputSilencer& operator=(const StandardOutputSilencer&) = delete;

private:
    int saved_ = -1;  // duplicate of the original fd 1, or -1 when nothing was redirected
};

}  // namespace printing
