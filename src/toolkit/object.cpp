// The toolkit's root object: observers of changes and the default view-description hooks.
// Observers are called from a snapshot, so they may add or remove observers while called.
#include "toolkit/object.h"

#include <algorithm>
#include <cstdio>

namespace tk {

std::string Object::className() const { return "Object"; }

std::string Object::description() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return "<" + className() + ": " + address + ">";
}

Object::ObserverId Object::addObserver(Observer observer) {
    const ObserverId id = nextObserverId_++;
    observers_.emplace_back(id, std::make_shared<Observer>(std::move(observer)));
    return id;
}

void Object::removeObserver(ObserverId id) {
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

bool Object::setOutlet(const std::string&, std::shared_ptr<Object>) { return false; }

ControlAction Object::actionNamed(const std::string&) { return {}; }

void Object::notifyChange(const std::string& property) {
    // Observers may change the list while they run: call a snapshot, skipping removed ones.
    const auto snapshot = observers_;
    const Change change{property};
    for (const auto& [id, observer] : snapshot) {
        const bool stillObserving = std::any_of(observers_.begin(), observers_.end(),
                                                [id = id](const auto& entry) { return entry.first == id; });
        if (stillObserving) (*observer)(*this, change);
    }
}

}  // namespace tk
