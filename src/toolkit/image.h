// Images loaded from PNG or icon (.icns) files: the file's bytes, a natural size read from the
// file, and a drawing size that starts as the natural size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/geometry.h"
#include "toolkit/graphics_context.h"
#include "toolkit/object.h"

namespace tk {

class Image : public Object {
public:
    // The image in the file at `path`, or null when it cannot be read or is no PNG or icon file.
    static std::shared_ptr<Image> initWithContentsOfFile(const std::string& path);
    // The image held by `bytes`, or null when they are no PNG or icon file.
    static std::shared_ptr<Image> initWithData(std::vector<std::uint8_t> bytes);

    std::string className() const override { return "Image"; }

    Size size() const { return size_; }
    void setSize(Size size);
    Size naturalSize() const { return naturalSize_; }
    // Draws the image at its size with its lower left (upper left in flipped views) at `point`.
    void drawAtPoint(Point point, CompositingOperation operation = CompositingOperation::SourceOver) const;

private:
    Image(std::vector<std::uint8_t> bytes, Size natural);

    std::vector<std::uint8_t> bytes_;
    Size naturalSize_;
    Size size_;
};

}  // namespace tk
