// Group boxes: the title.
#include "toolkit/box.h"

namespace tk {

void Box::setTitle(std::string title) { updateProperty(title_, std::move(title), "title"); }

}  // namespace tk
