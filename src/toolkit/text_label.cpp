// Text labels: the shown text.
// Setting it notifies observers with the property "text".
#include "toolkit/text_label.h"

namespace tk {

void TextLabel::setStringValue(std::string text) { updateProperty(text_, std::move(text), "text"); }

}  // namespace tk
