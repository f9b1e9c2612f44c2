// Fonts: a name and a size in points; the toolkit draws nothing with them, it only keeps them.
// Cells and tables carry them so that callers can read back what was set.
#pragma once

#include <string>

namespace tk {

struct Font {
    std::string name;
    double size = 0;

    static Font systemFontOfSize(double size) { return {"System", size}; }
    static Font userFontOfSize(double size) { return {"User", size}; }

    friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace tk
