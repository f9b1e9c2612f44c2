// The toolkit's root object: class name and description for logs, change observers, and the
// hooks a view description uses to connect outlets and actions.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tk {

class Control;
class Object;

// One state change of an object: the name of the property that changed.
struct Change {
    std::string property;
};

// What a control calls when a person operates it: the target's action, bound to the target.
using ControlAction = std::function<void(Control& sender)>;

class Object {
public:
    using ObserverId = std::uint64_t;
    using Observer = std::function<void(Object&, const Change&)>;

    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    virtual std::string className() const;
    // Class name and address, as log lines show an object.
    virtual std::string description() const;

    // Observers are called after every change, in the order they were added. An observer may add
    // or remove observers while it runs; one removed before its turn is not called.
    ObserverId addObserver(Observer observer);
    void removeObserver(ObserverId id);

    // View-description hooks: store `object` in the field called `name`; return the action called
    // `selector` bound to this object. Both refuse (false, empty) names the class does not have.
    virtual bool setOutlet(const std::string& name, std::shared_ptr<Object> object);
    virtual ControlAction actionNamed(const std::string& selector);
    // Called on every object of a view description once all outlets and actions are connected.
    virtual void awakeFromViewDescription() {}

protected:
    // Tells every observer that `property` changed.
    void notifyChange(const std::string& property);
    // Stores `value` in `field` and notifies `property`, when the value differs.
    template <class T>
    bool updateProperty(T& field, T value, const char* property) {
        if (field == value) return false;
        field = std::move(value);
        notifyChange(property);
        return true;
    }

private:
    std::vector<std::pair<ObserverId, std::shared_ptr<Observer>>> observers_;
    ObserverId nextObserverId_ = 1;
};

}  // namespace tk
