// Group boxes: the title.
// Setting it notifies observers like every other change.
#include "toolkit/box.h"

namespace tk {

void Box::setTitle(std::string title) { updateProperty(title_, std::move(title), "title"); }

}  // namespace tk
