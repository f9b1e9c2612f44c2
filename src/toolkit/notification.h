// Notifications the toolkit hands to delegates and text-field hooks: a name and the object
// that posts it.
#pragma once

#include <string>

namespace tk {

class Object;

inline constexpr char kTableViewSelectionDidChangeNotification[] = "TableViewSelectionDidChange";
inline constexpr char kControlTextDidChangeNotification[] = "ControlTextDidChange";

struct Notification {
    std::string name;
    Object* object = nullptr;
};

}  // namespace tk
