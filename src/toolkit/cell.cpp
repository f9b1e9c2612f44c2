// Cells: object value, image and font, and the default drawing of the text.
// Drawing goes to the current graphics context as a text record.
#include "toolkit/cell.h"

#include <cstdio>

#include "toolkit/graphics_context.h"
#include "toolkit/image.h"

namespace tk {

void Cell::setImage(std::shared_ptr<Image> image) { updateProperty(image_, std::move(image), "image"); }

void Cell::setObjectValue(plist::Value value) { updateProperty(value_, std::move(value), "objectValue"); }

std::string Cell::stringValue() const {
    if (const auto* text = value_.string()) return *text;
    if (const auto integer = value_.integer()) return std::to_string(*integer);
    if (const auto boolean = value_.boolean()) return *boolean ? "1" : "0";
    if (const auto real = value_.real()) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", *real);
        return buffer;
    }
    return {};
}

void Cell::setFont(Font font) { updateProperty(font_, std::move(font), "font"); }

void Cell::drawInteriorWithFrame(Rect frame, View&) {
    GraphicsContext* context = GraphicsContext::current();
    const std::string text = stringValue();
    if (!context || text.empty()) return;
    context->record({DrawRecord::Kind::Text, nullptr, text, frame, CompositingOperation::SourceOver});
}

}  // namespace tk
