// View descriptions: XML resources that create toolkit and custom objects, set their properties,
// build the subview trees and tabs, and connect outlets and actions.
//
// Format (elements and attributes; anything else is a load error):
//
//   <objects>                                    the document; its <object> children are top level
//     <object class="PopUpButton" id="menu_QuickColor" ...attributes...>
//       <subviews> <object .../> ... </subviews>   views inside this view (a Window: its content view)
//       <tab identifier="image" label="Image">     TabView only: one tab, whose content view is the
//         <object class="View" .../>               one <object> inside <tab>
//       </tab>
//       <column identifier="inmenu" title="" width="20"/>   TableView only: one column
//     </object>
//     <outlet owner="owner" name="onColorView" object="colorPane"/>
//   </objects>
//
// <object> attributes, by the kind of object they apply to:
//   any     class (required: a toolkit class or one of the registry), id (unique; "owner" names the
//           owner given to the loader, File's Owner, and cannot be used as an id)
//   View    frame="x y w h", identifier, tag (integer), hidden="true|false"
//   Control enabled="true|false", action="selector:" with target="id" (default "owner"): the
//           control sends the target's action named by the selector
//   PopUpButton  items="A|B|C" (titles separated by "|"), selected (index, -1 none)
//   Button  type="push|checkbox", title, state (integer)
//   TextLabel, TextField  text       Box  title       TableView  rowheight
//   Window  title, frame="x y w h"
// Toolkit classes: View, Control, PopUpButton, Button, TextLabel, TextField, Box, TabView,
// TableView, Window. A view nests only views; a tab holds exactly one view.
// <outlet>: owner (id of the object whose field is set, "owner" allowed), name (the field, given
// to Object::setOutlet), object (id of the object stored in it). A TableView takes the outlets
// "dataSource" and "delegate".
// An outlet whose object is "owner" hands over a pointer that does not own the owner.
// Outlets and actions are connected after every object exists, so ids may be used before the
// object they name; then every object gets awakeFromViewDescription(), in document order.
// A failed load connects nothing: outlets already set on the owner are set back to null.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/object.h"

namespace tk {

// The custom classes a view description may name, each with a factory for a new instance.
class ViewDescriptionRegistry {
public:
    using Factory = std::function<std::shared_ptr<Object>()>;

    // False (and nothing registered) when the name is taken, by the toolkit or an earlier call.
    bool registerClass(const std::string& name, Factory factory);
    // A new object of class `name`, toolkit classes first; null for an unknown class.
    std::shared_ptr<Object> create(const std::string& name) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

// The objects of a loaded description. It owns them all; views also belong to their superviews.
struct ViewDescription {
    std::vector<std::shared_ptr<Object>> topLevelObjects;  // in document order
    std::map<std::string, std::shared_ptr<Object>, std::less<>> objectsById;

    // The object with `id`, or null.
    Object* objectWithId(const std::string& id) const;
};

// A load: the objects, or an error message ("<source>:<line>: <what>") and nothing created.
struct ViewDescriptionResult {
    std::unique_ptr<ViewDescription> description;
    std::string error;

    explicit operator bool() const { return description != nullptr; }
};

// Loads the description in `xml`; `source` names it in error messages.
ViewDescriptionResult loadViewDescription(const std::string& xml, const std::string& source, Object& owner,
                                          const ViewDescriptionRegistry& registry);
// Loads the description in the file at `path`.
ViewDescriptionResult loadViewDescriptionFile(const std::string& path, Object& owner,
                                              const ViewDescriptionRegistry& registry);

}  // namespace tk
