// Cells: what a table column draws in each of its rows, an object value (shown as text), an
// image and a font. Subclasses replace the interior drawing.
#pragma once

#include <memory>
#include <string>

#include "plist/value.h"
#include "toolkit/font.h"
#include "toolkit/geometry.h"
#include "toolkit/object.h"

namespace tk {

class Image;
class View;

class Cell : public Object {
public:
    std::string className() const override { return "Cell"; }

    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);
    const plist::Value& objectValue() const { return value_; }
    void setObjectValue(plist::Value value);
    // The object value as text: strings as they are, numbers in decimal, truth values as 1 or 0,
    // other values empty.
    std::string stringValue() const;
    void setStringValue(std::string text) { setObjectValue(plist::Value(std::move(text))); }
    const Font& font() const { return font_; }
    void setFont(Font font);

    // Draws the cell in `frame` of `view`: the interior, by default the text.
    virtual void drawWithFrame(Rect frame, View& view) { drawInteriorWithFrame(frame, view); }
    virtual void drawInteriorWithFrame(Rect frame, View& view);

private:
    std::shared_ptr<Image> image_;
    plist::Value value_;
    Font font_ = Font::systemFontOfSize(13);
};

}  // namespace tk
