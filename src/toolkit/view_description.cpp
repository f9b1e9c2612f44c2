// View descriptions: the pugixml reader that creates the objects, sets their properties, builds
// the view trees, tabs and columns, and connects outlets and actions.
#include "toolkit/view_description.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <sstream>

#include <pugixml.hpp>

#include "plist/file_io.h"
#include "toolkit/box.h"
#include "toolkit/button.h"
#include "toolkit/popup_button.h"
#include "toolkit/tab_view.h"
#include "toolkit/table_view.h"
#include "toolkit/text_field.h"
#include "toolkit/text_label.h"
#include "toolkit/window.h"

namespace tk {

namespace {

// Gives every toolkit class a creator of the same signature, so that plain function pointers fit
// in the constant table below.
template <class T>
std::shared_ptr<Object> make() {
    return std::make_shared<T>();
}

struct ToolkitClass {
    const char* name;
    std::shared_ptr<Object> (*create)();
};
constexpr ToolkitClass kToolkitClasses[] = {
    {"View", make<View>},           {"Control", make<Control>},     {"PopUpButton", make<PopUpButton>},
    {"Button", make<Button>},       {"TextLabel", make<TextLabel>}, {"TextField", make<TextField>},
    {"Box", make<Box>},             {"TabView", make<TabView>},     {"TableView", make<TableView>},
    {"Window", make<Window>},
};

// The returned pointer refers to the static table and stays valid. Null means that the name is not
// built in, which registerClass needs to know before accepting it and create before asking the
// registered factories.
const ToolkitClass* toolkitClass(std::string_view name) {
    for (const auto& c : kToolkitClasses)
        if (name == c.name) return &c;
    return nullptr;
}

// Nesting of objects beyond this depth is refused rather than followed down the stack.
constexpr int kMaxDepth = 64;
// View description files larger than this are refused unread.
constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;

// ---- attribute values

bool parseDouble(std::string_view text, double& out) {
    // Comparing the end pointer rejects trailing text: "12px" parses as 12 but stops before the
    // "p", so the result is false. from_chars ignores the locale and accepts neither leading
    // blanks nor a plus sign.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseInt(std::string_view text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // A number too large for int sets an error code, so it is refused rather than wrapped or
    // clamped.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Only the two exact lower-case words count; "1" or "True" returns false and leaves the output
// untouched.
bool parseBool(std::string_view text, bool& out) {
    if (text == "true") return out = true, true;
    if (text == "false") return out = false, true;
    return false;
}

// "x y w h", four numbers separated by blanks, with a non-negative size.
bool parseRect(std::string_view text, Rect& out) {
    double v[4];
    std::istringstream in{std::string(text)};
    std::string word;
    int n = 0;
    while (in >> word) {
        // The count is tested before the array is indexed, so a fifth word fails without writing
        // past v[3].
        if (n == 4 || !parseDouble(word, v[n])) return false;
        ++n;
    }
    if (n != 4 || v[2] < 0 || v[3] < 0) return false;
    // The output is written only once the whole text has passed, so a failed parse leaves the
    // caller's rectangle as it was. "10 20 300 40" becomes origin 10,20 and size 300 by 40.
    out = {{v[0], v[1]}, {v[2], v[3]}};
    return true;
}

// Empty text means no items, but empty parts between bars are kept: "A||B" gives "A", "" and "B",
// and "A|" gives "A" and "". Dropping them would shift the indexes that the "selected" attribute
// refers to.
std::vector<std::string> splitItems(std::string_view text) {
    std::vector<std::string> items;
    if (text.empty()) return items;
    for (std::size_t from = 0;;) {
        const auto bar = text.find('|', from);
        // For the last part bar is npos, and substr cuts the oversized count down to the end of
        // the text.
        items.emplace_back(text.substr(from, bar - from));
        if (bar == std::string_view::npos) return items;
        from = bar + 1;
    }
}

// ---- object properties: one rule per attribute, applied in table order (items before the
// selection, the button type before its state)

// Applies `f` to `object` as a T; otherwise explains which kind the attribute needs.
template <class T, class F>
bool as(Object& object, std::string& why, const char* kind, F f) {
    auto* t = dynamic_cast<T*>(&object);
    if (!t) {
        why = std::string("applies to ") + kind + " only";
        return false;
    }
    if (!f(*t)) why = "has a bad value";
    // Success is judged by the message being empty, so callers must pass in an empty string;
    // applyAttributes makes a fresh one for each rule.
    return why.empty();
}

using Apply = bool (*)(Object&, std::string_view, std::string&);

// The function returns false with the reason in its last argument. That reason is a sentence
// fragment, which applyAttributes puts after the attribute's name, as in: attribute "tag" has a
// bad value.
struct AttributeRule {
    const char* name;
    Apply apply;
};

bool applyFrame(Object& o, std::string_view v, std::string& why) {
    Rect r;
    if (!parseRect(v, r)) return why = "needs \"x y width height\" with a non-negative size", false;
    // Windows have their own setter and are tried before views. The as helper comes last so that
    // its message can name both accepted kinds.
    if (auto* window = dynamic_cast<Window*>(&o)) return window->setFrame(r), true;
    return as<View>(o, why, "views and windows", [&](View& view) { return view.setFrame(r), true; });
}

bool applyTitle(Object& o, std::string_view v, std::string& why) {
    if (auto* window = dynamic_cast<Window*>(&o)) return window->setTitle(std::string(v)), true;
    if (auto* box = dynamic_cast<Box*>(&o)) return box->setTitle(std::string(v)), true;
    return as<Button>(o, why, "buttons, boxes and windows",
                      [&](Button& button) { return button.setTitle(std::string(v)), true; });
}

bool applyText(Object& o, std::string_view v, std::string& why) {
    if (auto* label = dynamic_cast<TextLabel*>(&o)) return label->setStringValue(std::string(v)), true;
    return as<TextField>(o, why, "labels and text fields",
                         [&](TextField& field) { return field.setStringValue(std::string(v)), true; });
}

// A positive number, as a row height must be.
bool parsePositive(std::string_view text, double& out) { return parseDouble(text, out) && out > 0; }

// These are named arrays because a string literal cannot be a template argument, while an array
// with static storage can.
inline constexpr char kViews[] = "views";
inline constexpr char kControls[] = "controls";
inline constexpr char kButtons[] = "buttons";
inline constexpr char kTableViews[] = "table views";

// An attribute whose text `parse` turns into the argument of the setter `set` of a T.
template <class T, class V, bool (*parse)(std::string_view, V&), auto set, const char* kind>
bool parsed(Object& o, std::string_view v, std::string& why) {
    return as<T>(o, why, kind, [&](T& t) {
        V value;
        // The short circuit matters: value is uninitialised until parse succeeds, so the setter
        // must not run before that. For tag="12", parseInt stores 12 and setTag(12) follows; for
        // tag="x" the setter is skipped and the helper reports a bad value.
        return parse(v, value) && ((t.*set)(value), true);
    });
}

// An attribute whose text is the argument of the setter `set` of a T.
template <class T, auto set, const char* kind>
bool text(Object& o, std::string_view v, std::string& why) {
    return as<T>(o, why, kind, [&](T& t) { return (t.*set)(std::string(v)), true; });
}

bool applyType(Object& o, std::string_view v, std::string& why) {
    return as<Button>(o, why, kButtons, [&](Button& button) {
        // Unknown words are refused before the button is touched, so the choice below can treat
        // whatever is not "push" as a check box.
        if (v != "push" && v != "checkbox") return false;
        button.setButtonType(v == "push" ? ButtonType::Push : ButtonType::CheckBox);
        return true;
    });
}

bool applyItems(Object& o, std::string_view v, std::string& why) {
    return as<PopUpButton>(o, why, "pop-up menus", [&](PopUpButton& menu) {
        for (auto& item : splitItems(v)) menu.addItemWithTitle(std::move(item));
        return true;
    });
}

// The selection must name an item of the menu, or be -1 for none.
bool applySelected(Object& o, std::string_view v, std::string& why) {
    return as<PopUpButton>(o, why, "pop-up menus", [&](PopUpButton& menu) {
        int index;
        // The upper limit is the number of items already in the menu, so the items rule has to run
        // first. With items="A|B|C" the accepted values are -1 to 2.
        if (!parseInt(v, index) || index < -1 || index >= menu.numberOfItems()) return false;
        return menu.selectItemAtIndex(index), true;
    });
}

// The order in the XML does not matter: selected="1" items="A|B" works because the items row is
// reached first. A new attribute needs a row here, or an entry in kObjectAttributes if the loader
// handles it itself; otherwise applyAttributes rejects it as unknown.
constexpr AttributeRule kAttributeRules[] = {
    {"frame", applyFrame},
    {"identifier", text<View, &View::setIdentifier, kViews>},
    {"tag", parsed<View, int, parseInt, &View::setTag, kViews>},
    {"hidden", parsed<View, bool, parseBool, &View::setHidden, kViews>},
    {"enabled", parsed<Control, bool, parseBool, &Control::setEnabled, kControls>},
    {"type", applyType},
    {"title", applyTitle},
    {"state", parsed<Button, int, parseInt, &Button::setState, kButtons>},
    {"text", applyText},
    {"items", applyItems},
    {"selected", applySelected},
    {"rowheight", parsed<TableView, double, parsePositive, &TableView::setRowHeight, kTableViews>},
};

// Attributes the loader itself reads.
constexpr const char* kObjectAttributes[] = {"class", "id", "action", "target"};

// ---- the loader

class Loader {
public:
    // The text, source name, owner and registry are kept as references, so they must outlive the
    // loader. A loader serves for one run, since a successful run moves its result out.
    Loader(const std::string& xml, const std::string& source, Object& owner, const ViewDescriptionRegistry& registry)
        : xml_(xml), source_(source), owner_(owner), registry_(registry) {}

    ViewDescriptionResult run();

private:
    // An action waits here because its target may be an object further down the document. The node
    // is a handle into the document local to run(), kept for error lines, so it must not be used
    // after run() returns.
    struct PendingAction {
        std::shared_ptr<Control> control;
        std::string selector;
        std::string target;
        pugi::xml_node node;
    };

    // Records the first error, at the line of `node`; returns false for brevity.
    bool fail(pugi::xml_node node, const std::string& what);
    std::shared_ptr<Object> loadObject(pugi::xml_node node, int depth);
    bool applyAttributes(const std::shared_ptr<Object>& object, pugi::xml_node node);
    bool loadChildren(Object& object, pugi::xml_node node, int depth);
    bool loadSubviews(View& parent, pugi::xml_node node, int depth);
    bool loadTab(TabView& tabView, pugi::xml_node node, int depth);
    bool loadColumn(TableView& table, pugi::xml_node node);
    // Fails unless every attribute of `node` is one of `allowed`.
    bool onlyAttributes(pugi::xml_node node, std::initializer_list<std::string_view> allowed);
    // The object an id names, "owner" included (as a pointer that does not own it); null if none.
    std::shared_ptr<Object> resolve(std::string_view id);
    bool connectOutlet(pugi::xml_node node);
    bool connectAction(const PendingAction& action);

    const std::string& xml_;
    const std::string& source_;
    Object& owner_;
    const ViewDescriptionRegistry& registry_;
    std::string error_;
    std::unique_ptr<ViewDescription> out_ = std::make_unique<ViewDescription>();
    std::vector<std::shared_ptr<Object>> created_;  // document order
    std::vector<PendingAction> actions_;
    std::vector<std::string> ownerOutlets_;  // set so far, cleared again if the load fails
};

bool Loader::fail(pugi::xml_node node, const std::string& what) {
    // Later failures must not replace the first message, which is the one nearest the cause.
    if (!error_.empty()) return false;
    const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(node.offset_debug(), 0));
    const auto line = 1 + std::count(xml_.begin(), xml_.begin() + static_cast<std::ptrdiff_t>(std::min(offset, xml_.size())), '\n');
    error_ = source_ + ":" + std::to_string(line) + ": " + what;
    return false;
}

bool Loader::onlyAttributes(pugi::xml_node node, std::initializer_list<std::string_view> allowed) {
    for (const auto& attribute : node.attributes())
        if (std::find(allowed.begin(), allowed.end(), std::string_view(attribute.name())) == allowed.end())
            return fail(node, std::string("unknown attribute \"") + attribute.name() + "\" on <" + node.name() + ">");
    return true;
}

std::shared_ptr<Object> Loader::resolve(std::string_view id) {
    // This shared pointer is built from an empty one, so it points at the owner but has no
    // reference count and never deletes it. Whatever stores it must not use it after the owner is
    // gone.
    if (id == "owner") return std::shared_ptr<Object>(std::shared_ptr<Object>(), &owner_);
    // The map's transparent comparison allows this lookup without building a string.
    const auto at = out_->objectsById.find(id);
    return at == out_->objectsById.end() ? nullptr : at->second;
}

std::shared_ptr<Object> Loader::loadObject(pugi::xml_node node, int depth) {
    // Top-level objects have depth 1, so 64 nested levels load and the 65th is refused before it
    // is created.
    if (depth > kMaxDepth) return fail(node, "objects nested deeper than " + std::to_string(kMaxDepth)), nullptr;
    const std::string className = node.attribute("class").value();
    if (className.empty()) return fail(node, "<object> without a class"), nullptr;
    auto object = registry_.create(className);
    if (!object) return fail(node, "unknown class \"" + className + "\""), nullptr;
    // The id is optional, but one that is present must be usable. Empty is refused, and so is
    // "owner", because resolve would return the loader's owner for it and the object could not be
    // reached.
    if (const auto id = node.attribute("id")) {
        const std::string name = id.value();
        if (name.empty() || name == "owner") return fail(node, "\"" + name + "\" cannot be an id"), nullptr;
        // emplace does not overwrite, so on a duplicate the first object keeps the id and the load
        // fails.
        if (!out_->objectsById.emplace(name, object).second)
            return fail(node, "a second object with id \"" + name + "\""), nullptr;
    }
    // Recording the object before its children puts parents ahead of their subviews, which is the
    // order in which they are awakened.
    created_.push_back(object);
    if (!applyAttributes(object, node) || !loadChildren(*object, node, depth)) return nullptr;
    return object;
}

bool Loader::applyAttributes(const std::shared_ptr<Object>& object, pugi::xml_node node) {
    for (const auto& attribute : node.attributes()) {
        const std::string_view name = attribute.name();
        // All names are checked before any rule runs, because the second loop asks for known names
        // and would silently pass over a misspelt one.
        const bool known = std::any_of(std::begin(kAttributeRules), std::end(kAttributeRules),
                                       [&](const auto& rule) { return name == rule.name; }) ||
                           std::find(std::begin(kObjectAttributes), std::end(kObjectAttributes), name) !=
                               std::end(kObjectAttributes);
        if (!known) return fail(node, "unknown attribute \"" + std::string(name) + "\"");
    }
    for (const auto& rule : kAttributeRules) {
        const auto attribute = node.attribute(rule.name);
        if (!attribute) continue;
        std::string why;
        if (!rule.apply(*object, attribute.value(), why))
            return fail(node, std::string("attribute \"") + rule.name + "\" " + why);
    }
    const auto action = node.attribute("action");
    const auto target = node.attribute("target");
    // With neither attribute there is nothing to connect; a target alone is an error, since it
    // would have no effect.
    if (!action) return target ? fail(node, "a target without an action") : true;
    auto control = std::dynamic_pointer_cast<Control>(object);
    if (!control) return fail(node, "attribute \"action\" applies to controls only");
    if (*action.value() == '\0') return fail(node, "an empty action");
    // Connecting is left to connectAction once all objects exist. Without a target attribute the
    // action goes to the owner.
    actions_.push_back({std::move(control), action.value(), target ? target.value() : "owner", node});
    return true;
}

bool Loader::loadChildren(Object& object, pugi::xml_node node, int depth) {
    for (const auto& child : node.children()) {
        // Comments and text between the elements are skipped.
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = child.name();
        if (name == "subviews") {
            if (auto* window = dynamic_cast<Window*>(&object)) {
                // The depth is passed on unchanged because <subviews> and <tab> are no objects
                // themselves; it grows by one where the nested object is loaded.
                if (!loadSubviews(*window->contentView(), child, depth)) return false;
            } else if (auto* view = dynamic_cast<View*>(&object)) {
                if (!loadSubviews(*view, child, depth)) return false;
            } else {
                return fail(child, "<subviews> inside an object that is no view");
            }
        } else if (name == "tab") {
            auto* tabView = dynamic_cast<TabView*>(&object);
            if (!tabView) return fail(child, "<tab> inside an object that is no TabView");
            if (!loadTab(*tabView, child, depth)) return false;
        } else if (name == "column") {
            auto* table = dynamic_cast<TableView*>(&object);
            if (!table) return fail(child, "<column> inside an object that is no TableView");
            if (!loadColumn(*table, child)) return false;
        } else {
            return fail(child, "unexpected <" + std::string(name) + "> inside <object>");
        }
    }
    return true;
}

bool Loader::loadSubviews(View& parent, pugi::xml_node node, int depth) {
    if (!onlyAttributes(node, {})) return false;
    for (const auto& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) != "object")
            return fail(child, "unexpected <" + std::string(child.name()) + "> inside <subviews>");
        // The nested object comes back complete, with its own properties and subviews, before it
        // is attached. Siblings are appended in document order, which is also the order in which
        // View::display draws them.
        auto object = loadObject(child, depth + 1);
        if (!object) return false;
        auto view = std::dynamic_pointer_cast<View>(object);
        if (!view) return fail(child, "a " + std::string(child.attribute("class").value()) + " is no view");
        parent.addSubview(std::move(view));
    }
    return true;
}

bool Loader::loadTab(TabView& tabView, pugi::xml_node node, int depth) {
    if (!onlyAttributes(node, {"identifier", "label"})) return false;
    std::shared_ptr<View> content;
    for (const auto& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        // A second <object> fails here because content is already set; an empty <tab> passes the
        // loop and fails after it.
        if (std::string_view(child.name()) != "object" || content)
            return fail(child, "a <tab> holds exactly one view");
        auto object = loadObject(child, depth + 1);
        if (!object) return false;
        content = std::dynamic_pointer_cast<View>(object);
        if (!content) return fail(child, "a " + std::string(child.attribute("class").value()) + " is no view");
    }
    if (!content) return fail(node, "a <tab> holds exactly one view");
    // Missing attributes read as empty strings, so both the identifier and the label may be left
    // out.
    auto item = std::make_shared<TabViewItem>(node.attribute("identifier").value());
    item->setLabel(node.attribute("label").value());
    item->setView(std::move(content));
    tabView.addTabViewItem(std::move(item));
    return true;
}

bool Loader::loadColumn(TableView& table, pugi::xml_node node) {
    if (!onlyAttributes(node, {"identifier", "title", "width"})) return false;
    for (const auto& child : node.children())
        if (child.type() == pugi::node_element) return fail(child, "a <column> holds nothing");
    const std::string identifier = node.attribute("identifier").value();
    if (identifier.empty()) return fail(node, "a <column> without an identifier");
    // Lookup by identifier can return one column only, so a duplicate is refused before the table
    // is changed.
    if (table.tableColumnWithIdentifier(identifier)) return fail(node, "a second column \"" + identifier + "\"");
    auto column = std::make_shared<TableColumn>(identifier);
    column->setTitle(node.attribute("title").value());
    // Without a width the column keeps its default. Zero is accepted, a negative number is not.
    if (const auto width = node.attribute("width")) {
        double value;
        if (!parseDouble(width.value(), value) || value < 0) return fail(node, "attribute \"width\" has a bad value");
        column->setWidth(value);
    }
    table.addTableColumn(std::move(column));
    return true;
}

bool Loader::connectOutlet(pugi::xml_node node) {
    if (!onlyAttributes(node, {"owner", "name", "object"})) return false;
    const std::string ownerId = node.attribute("owner").value(), name = node.attribute("name").value(),
                      objectId = node.attribute("object").value();
    if (ownerId.empty() || name.empty() || objectId.empty())
        return fail(node, "an <outlet> needs owner, name and object");
    // Either end may be "owner" or an id, and since run() calls this after the object pass, the
    // ids may belong to objects that come later in the document.
    const auto holder = resolve(ownerId);
    if (!holder) return fail(node, "no object with id \"" + ownerId + "\" (owner of outlet " + name + ")");
    auto value = resolve(objectId);
    if (!value) return fail(node, "no object with id \"" + objectId + "\" (value of outlet " + name + ")");
    // The receiving object decides: false covers both an unknown outlet name and a value it does
    // not take, so the message mentions both.
    if (!holder->setOutlet(name, std::move(value)))
        return fail(node, holder->className() + " \"" + ownerId + "\" has no outlet \"" + name + "\" for that object");
    // Outlets of the owner are noted only after they were set, and by comparing addresses. The
    // owner outlives a failed load, so run() has to undo these.
    if (holder.get() == &owner_) ownerOutlets_.push_back(name);
    return true;
}

bool Loader::connectAction(const PendingAction& action) {
    const auto target = resolve(action.target);
    if (!target) return fail(action.node, "no object with id \"" + action.target + "\" (target of " + action.selector + ")");
    // The target turns the selector text into something callable; an empty result means that it
    // has no such action, and the control is left unchanged.
    auto bound = target->actionNamed(action.selector);
    if (!bound)
        return fail(action.node, target->className() + " \"" + action.target + "\" has no action \"" + action.selector + "\"");
    action.control->setAction(std::move(bound));
    return true;
}

ViewDescriptionResult Loader::run() {
    pugi::xml_document document;
    // load_buffer parses a copy, so xml_ stays intact for counting lines here and in fail().
    const auto parsed = document.load_buffer(xml_.data(), xml_.size());
    if (!parsed) {
        const auto line = 1 + std::count(xml_.begin(), xml_.begin() + std::clamp<std::ptrdiff_t>(parsed.offset, 0, static_cast<std::ptrdiff_t>(xml_.size())), '\n');
        return {nullptr, source_ + ":" + std::to_string(line) + ": " + parsed.description()};
    }
    const auto root = document.document_element();
    // A wrong root goes through fail() so that the message carries a line; the loop below then
    // stops at once.
    bool ok = std::string_view(root.name()) == "objects" ? onlyAttributes(root, {}) : fail(root, "the document is no <objects>");
    std::vector<pugi::xml_node> outlets;
    for (const auto& child : root.children()) {
        if (!ok) break;
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = child.name();
        if (name == "object") {
            // Objects are created as they are met, while outlets are only collected, so an outlet
            // may stand before the objects it names.
            auto object = loadObject(child, 1);
            ok = object != nullptr;
            if (ok) out_->topLevelObjects.push_back(std::move(object));
        } else if (name == "outlet") {
            outlets.push_back(child);
        } else {
            ok = fail(child, "unexpected <" + std::string(name) + "> inside <objects>");
        }
    }
    // After the first failure the remaining connections are skipped but the loops run out, so that
    // control reaches the cleanup below.
    for (const auto& outlet : outlets)
        if (ok) ok = connectOutlet(outlet);
    for (const auto& action : actions_)
        if (ok) ok = connectAction(action);
    if (!ok) {
        // A failed load sets nothing: the owner's fields go back to null.
        for (const auto& name : ownerOutlets_) owner_.setOutlet(name, nullptr);
        return {nullptr, error_};
    }
    // Awakening comes last, when trees, outlets and actions are in place, so an object may use its
    // connections in that call. It does not happen after a failed load.
    for (const auto& object : created_) object->awakeFromViewDescription();
    return {std::move(out_), {}};
}

}  // namespace

bool ViewDescriptionRegistry::registerClass(const std::string& name, Factory factory) {
    // A toolkit name is refused because create looks there first and would never reach the
    // factory.
    if (name.empty() || !factory || toolkitClass(name)) return false;
    // An earlier registration stays in force, as emplace leaves an existing entry alone.
    return factories_.emplace(name, std::move(factory)).second;
}

std::shared_ptr<Object> ViewDescriptionRegistry::create(const std::string& name) const {
    if (const auto* builtIn = toolkitClass(name)) return builtIn->create();
    const auto at = factories_.find(name);
    // The factory runs anew for each request. If it returns null, the loader reports the class as
    // unknown.
    return at == factories_.end() ? nullptr : at->second();
}

// The pointer is borrowed: it is good as long as the description or another owner keeps the
// object. "owner" gives null here, since it is never stored as an id.
Object* ViewDescription::objectWithId(const std::string& id) const {
    const auto at = objectsById.find(id);
    return at == objectsById.end() ? nullptr : at->second.get();
}

ViewDescriptionResult loadViewDescription(const std::string& xml, const std::string& source, Object& owner,
                                          const ViewDescriptionRegistry& registry) {
    // The loader is a temporary that lives until run() has returned, so its references to the
    // arguments hold throughout.
    return Loader(xml, source, owner, registry).run();
}

ViewDescriptionResult loadViewDescriptionFile(const std::string& path, Object& owner,
                                              const ViewDescriptionRegistry& registry) {
    // The size limit goes to the reader, and an empty result becomes an error without a line
    // number, as there is no text to point into.
    const auto xml = plist::readFileBytes(path, kMaxFileBytes);
    if (!xml) return {nullptr, path + ": cannot be read"};
    // The path serves as the source name, so parse and load errors start with it.
    return loadViewDescription(*xml, path, owner, registry);
}

}  // namespace tk
