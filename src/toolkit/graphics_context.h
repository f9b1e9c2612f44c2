// Headless drawing target: while a context is current, drawing operations append records to its
// log instead of painting pixels, so tests can read what was drawn where.
#pragma once

#include <string>
#include <vector>

#include "toolkit/geometry.h"

namespace tk {

class Image;

enum class CompositingOperation { Copy, SourceOver };

struct DrawRecord {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    const Image* image = nullptr;  // for Kind::Image
    std::string text;              // for Kind::Text
    Rect rect{};
    CompositingOperation operation = CompositingOperation::SourceOver;
};

class GraphicsContext {
public:
    // Makes this context current for its lifetime; the one it replaces becomes current again after.
    GraphicsContext();
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    // The innermost live context, or null: drawing without a context does nothing.
    static GraphicsContext* current();

    void record(DrawRecord record) { log_.push_back(std::move(record)); }
    const std::vector<DrawRecord>& log() const { return log_; }

private:
    GraphicsContext* previous_;
    std::vector<DrawRecord> log_;
};

}  // namespace tk
