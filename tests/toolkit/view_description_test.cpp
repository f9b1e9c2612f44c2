// Tests of view descriptions: a panel-shaped fixture loaded through its bundle (objects, tree,
// properties, tabs, columns, outlets, actions, awakening), and a table of malformed descriptions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/box.h"
#include "toolkit/bundle.h"
#include "toolkit/button.h"
#include "toolkit/popup_button.h"
#include "toolkit/tab_view.h"
#include "toolkit/table_view.h"
#include "toolkit/text_field.h"
#include "toolkit/text_label.h"
#include "toolkit/window.h"

namespace {

// Returns an action that appends `name` and the sender to `log`.
tk::ControlAction logging(std::vector<std::string>& log, std::string name) {
    // The log is captured by reference and must outlive the action; the name is copied. An entry
    // reads "selectItem: from QDQuickColor", with nothing after "from" if the sender has no
    // identifier.
    return [&log, name](tk::Control& sender) { log.push_back(name + " from " + sender.identifier()); };
}

// The description's File's Owner: two outlets and two actions.
struct Owner : tk::Object {
    // These outlets share ownership, so a view connected here stays alive even after the load
    // result is dropped.
    std::shared_ptr<tk::View> pdeMainView, onColorView;
    std::vector<std::string> log;
    bool setOutlet(const std::string& name, std::shared_ptr<tk::Object> object) override {
        // The cast gives null for an object that is no view, as well as for a null object. The
        // returns below tell the two apart.
        auto view = std::dynamic_pointer_cast<tk::View>(object);
        // The outlet is assigned first, then the part after the comma gives the answer. A null
        // object clears the outlet and counts as success, while an object that is no view also
        // leaves it empty but is refused.
        if (name == "pdeMainView") return pdeMainView = view, object == nullptr || view != nullptr;
        if (name == "onColorView") return onColorView = view, object == nullptr || view != nullptr;
        // False for an unknown name is what lets the loader report that there is no such outlet.
        return false;
    }
    tk::ControlAction actionNamed(const std::string& selector) override {
        if (selector == "selectItem:" || selector == "constraints:") return logging(log, selector);
        // An empty action means that the selector is unknown, which the loader turns into an
        // error.
        return {};
    }
};

// A custom view class with one outlet, recording whether its outlet was set when it awoke.
struct Pane : tk::View {
    // Not owned: the pointer is good only while the loaded objects live.
    tk::PopUpButton* menu = nullptr;
    bool awokeWithMenu = false;
    int awakenings = 0;
    std::string className() const override { return "Pane"; }
    bool setOutlet(const std::string& name, std::shared_ptr<tk::Object> object) override {
        if (name != "menu") return false;
        // An object of another class leaves `menu` null and gives false, so the loader can refuse
        // the connection.
        menu = dynamic_cast<tk::PopUpButton*>(object.get());
        return menu != nullptr;
    }
    void awakeFromViewDescription() override {
        // Notes the state at the moment of awakening, because a look at `menu` after loading could
        // not tell which came first. The counter reveals a second call.
        awokeWithMenu = menu != nullptr;
        ++awakenings;
    }
};

// A custom non-view class: a controller that is also the table's source and delegate.
struct Controller : tk::Object, tk::TableDataSource, tk::TableDelegate {
    // Plain pointers to panes that the load result keeps alive; the controller does not own them.
    Pane* onColorView = nullptr;
    Pane* onAdvancedView = nullptr;
    std::vector<std::string> log;
    std::string className() const override { return "Controller"; }
    using tk::TableDataSource::tableView;
    using tk::TableDelegate::tableView;
    bool setOutlet(const std::string& name, std::shared_ptr<tk::Object> object) override {
        auto* pane = dynamic_cast<Pane*>(object.get());
        // Anything but a Pane is refused before the names are looked at, and the outlets keep
        // their values. Unlike in Owner, a null object is refused too.
        if (!pane) return false;
        // The comma stores the pointer and then returns true, even if the same outlet had been set
        // before.
        if (name == "onColorView") return onColorView = pane, true;
        if (name == "onAdvancedView") return onAdvancedView = pane, true;
        return false;
    }
    tk::ControlAction actionNamed(const std::string& selector) override {
        // Both branches of the conditional need one type, so the empty action has to be spelled
        // out.
        return selector == "ColorToAdvancedView:" ? logging(log, selector) : tk::ControlAction{};
    }
    // Two rows, the number that the table must report once the loader has made this object its
    // source.
    int numberOfRowsInTableView(tk::TableView&) override { return 2; }
    plist::Value tableView(tk::TableView&, tk::TableColumn*, int row) override { return plist::Value(row); }
};

// The names are those used in the class attribute of a description. Each call builds a fresh
// registry, so tests cannot affect each other through it.
tk::ViewDescriptionRegistry panelClasses() {
    tk::ViewDescriptionRegistry registry;
    registry.registerClass("Pane", [] { return std::make_shared<Pane>(); });
    registry.registerClass("Controller", [] { return std::make_shared<Controller>(); });
    return registry;
}

template <class T>
T& object(const tk::ViewDescription& d, const std::string& id) {
    // A missing id and an object of another class both end as null here. Throwing lets the
    // function return a plain reference, and GoogleTest reports the exception as a failure of that
    // test.
    auto* found = dynamic_cast<T*>(d.objectWithId(id));
    if (!found) throw std::runtime_error("no " + id);
    return *found;
}

// Loads the fixture anew for each test. Loaded controls write to the owner's log when used, so the
// owner lives in the fixture beside the result.
struct SampleLoad : ::testing::Test {
    Owner owner;
    tk::ViewDescriptionResult result;
    void SetUp() override {
        auto bundle = tk::Bundle::bundleWithPath(TOOLKIT_FIXTURE_BUNDLE);
        // A fatal failure in SetUp() skips the test body, so a test can use d() without checking
        // the result again.
        ASSERT_NE(bundle, nullptr);
        result = bundle->loadViewDescription("Sample", owner, panelClasses());
        ASSERT_TRUE(result) << result.error;
    }
    const tk::ViewDescription& d() const { return *result.description; }
};

TEST_F(SampleLoad, CreatesTopLevelObjectsAndTheTree) {
    std::vector<std::string> classes;
    for (const auto& o : d().topLevelObjects) classes.push_back(o->className());
    // The order counts as well as the classes.
    EXPECT_EQ(classes, (std::vector<std::string>{"View", "Pane", "Controller", "Window"}));
    auto& main = object<tk::View>(d(), "main");
    auto& color = object<Pane>(d(), "colorPane");
    // The tree is checked in both directions: the parent lists the child, and the child points
    // back to the same parent. The count comes first, as an ASSERT, because element 0 is read
    // next.
    ASSERT_EQ(main.subviews().size(), 1u);
    EXPECT_EQ(main.subviews()[0].get(), &color);
    EXPECT_EQ(color.superview(), &main);
    EXPECT_EQ(color.subviews().size(), 4u);
    EXPECT_EQ(color.frame(), (tk::Rect{{0, 0}, {500, 380}}));
    // The id "colorPane" finds the object within the description, while the identifier "color" is
    // a property of the view itself. The two are independent.
    EXPECT_EQ(color.identifier(), "color");
}

TEST_F(SampleLoad, SetsProperties) {
    auto& menu = object<tk::PopUpButton>(d(), "menu_QuickColor");
    EXPECT_EQ(menu.itemTitles(), (std::vector<std::string>{"Auto", "Vivid", "Photo", "Custom"}));
    // Indexes start at 0, so 3 is the last title, "Custom".
    EXPECT_EQ(menu.indexOfSelectedItem(), 3);
    // This identifier, not the id "menu_QuickColor", is what the action log shows for this menu.
    EXPECT_EQ(menu.identifier(), "QDQuickColor");
    EXPECT_EQ(menu.tag(), 3);
    EXPECT_EQ(menu.frame(), (tk::Rect{{10, 10}, {200, 22}}));
    auto& gray = object<tk::Button>(d(), "grayBox");
    EXPECT_EQ(gray.buttonType(), tk::ButtonType::CheckBox);
    // A state of 1 means the box is ticked.
    EXPECT_EQ(gray.state(), 1);
    EXPECT_EQ(gray.title(), "Color as Grayscale");
    EXPECT_TRUE(object<tk::TextLabel>(d(), "caption").isHidden());
    EXPECT_EQ(object<tk::TextLabel>(d(), "caption").stringValue(), "Brightness");
    EXPECT_FALSE(object<tk::PopUpButton>(d(), "menu_iRGB").isEnabled());
    EXPECT_EQ(object<tk::Box>(d(), "editGroup").title(), "Edit");
    EXPECT_EQ(object<tk::TextField>(d(), "nameField").stringValue(), "photo.icc");
    auto& window = object<tk::Window>(d(), "window");
    EXPECT_EQ(window.title(), "Profiles");
    EXPECT_EQ(window.frame(), (tk::Rect{{100, 100}, {420, 320}}));
    // Views described inside a window end up under its content view, not in the window itself.
    EXPECT_EQ(window.contentView()->subviews().size(), 3u);
}

TEST_F(SampleLoad, BuildsTabsAndColumns) {
    auto& tabs = object<tk::TabView>(d(), "tabs");
    // ASSERT, because both items are dereferenced below.
    ASSERT_EQ(tabs.numberOfTabViewItems(), 2);
    EXPECT_EQ(tabs.tabViewItemAtIndex(0)->label(), "Image");
    EXPECT_EQ(tabs.tabViewItemAtIndex(1)->identifier(), "text");
    EXPECT_EQ(tabs.indexOfSelectedTabViewItem(), 0);
    // The object inside a tab becomes, or sits in, the view of that tab's item. Here the menu
    // hangs directly below it.
    EXPECT_EQ(object<tk::PopUpButton>(d(), "menu_iRGB").superview(), tabs.tabViewItemAtIndex(0)->view());
    auto& table = object<tk::TableView>(d(), "table");
    ASSERT_EQ(table.tableColumns().size(), 2u);
    // The attribute "identifier" finds the column, while the title is the text shown in its
    // header.
    EXPECT_EQ(table.tableColumnWithIdentifier("filename")->title(), "File");
    EXPECT_EQ(table.tableColumnWithIdentifier("inmenu")->width(), 20);
    EXPECT_EQ(table.rowHeight(), 18);
}

TEST_F(SampleLoad, ConnectsOutletsAndActions) {
    auto& controller = object<Controller>(d(), "controller");
    auto& color = object<Pane>(d(), "colorPane");
    // Outlets are checked on three kinds of object: the owner passed in, a plain object and a
    // view.
    EXPECT_EQ(owner.pdeMainView.get(), d().objectWithId("main"));
    EXPECT_EQ(owner.onColorView.get(), &color);
    EXPECT_EQ(controller.onColorView, &color);
    EXPECT_EQ(controller.onAdvancedView, d().objectWithId("advancedPane"));
    EXPECT_EQ(color.menu, d().objectWithId("menu_QuickColor"));
    auto& table = object<tk::TableView>(d(), "table");
    // The controller reaches the table through two different base classes. Each comparison
    // converts &controller to the matching base pointer, whose address may differ from that of the
    // object.
    EXPECT_EQ(table.dataSource(), &controller);
    EXPECT_EQ(table.delegate(), &controller);
    // The count comes from Controller::numberOfRowsInTableView(), which shows that the source is
    // used and not merely stored.
    EXPECT_EQ(table.numberOfRows(), 2);

    // Acts as a person would, since the targets can be told apart only by which log the action
    // reaches.
    object<tk::PopUpButton>(d(), "menu_QuickColor").userSelectItemAtIndex(0);
    object<tk::Button>(d(), "grayBox").userClick();
    object<tk::Button>(d(), "toAdvanced").userClick();
    // Two actions reached the owner in the order of the clicks, the third the controller. The
    // buttons have no identifier, so nothing follows "from".
    EXPECT_EQ(owner.log, (std::vector<std::string>{"selectItem: from QDQuickColor", "constraints: from "}));
    EXPECT_EQ(controller.log, std::vector<std::string>{"ColorToAdvancedView: from "});
}

TEST_F(SampleLoad, AwakensOnceAfterConnecting) {
    auto& color = object<Pane>(d(), "colorPane");
    // True only if the outlet was connected before the pane awoke.
    EXPECT_TRUE(color.awokeWithMenu);
    EXPECT_EQ(color.awakenings, 1);
    EXPECT_EQ(object<Pane>(d(), "advancedPane").awakenings, 1);
}

TEST(ViewDescriptionLoad, ResultOwnsItsObjects) {
    Owner owner;
    // A weak pointer watches the pane without keeping it alive.
    std::weak_ptr<tk::Object> pane;
    {
        // "inline" is the name that error messages give for the source. No outlet is connected
        // here, so the owner holds none of the objects.
        auto result = tk::loadViewDescription(
            R"(<objects><object class="View" id="v"><subviews><object class="Pane" id="p"/></subviews></object></objects>)",
            "inline", owner, panelClasses());
        ASSERT_TRUE(result) << result.error;
        pane = result.description->objectsById.at("p");
        EXPECT_FALSE(pane.expired());
    }
    // The result was the last owner. Had parent and child held each other by shared pointers, the
    // pane would still be alive here.
    EXPECT_TRUE(pane.expired()) << "dropping the result releases the objects";
}

TEST(ViewDescriptionRegistry, ToolkitNamesAndRepeatsAreRefused) {
    tk::ViewDescriptionRegistry registry;
    // A name of the toolkit's own cannot be taken over, so "PopUpButton" in a description keeps
    // its meaning whatever a program registers.
    EXPECT_FALSE(registry.registerClass("PopUpButton", [] { return std::make_shared<Pane>(); }));
    EXPECT_TRUE(registry.registerClass("Pane", [] { return std::make_shared<Pane>(); }));
    // The first registration stays in force; a repeat is refused rather than replacing it.
    EXPECT_FALSE(registry.registerClass("Pane", [] { return std::make_shared<Pane>(); }));
    // A null factory is refused at once, not when the class is first needed.
    EXPECT_FALSE(registry.registerClass("Empty", nullptr));
    // The refused factory above would have made a Pane, so the class name shows that the toolkit's
    // own class is still used.
    EXPECT_EQ(registry.create("PopUpButton")->className(), "PopUpButton");
    EXPECT_EQ(registry.create("Nothing"), nullptr);
}

// A faulty description and a piece of the message it must give.
struct BadDescription {
    const char* xml;
    const char* error;  // part of the message
};
// The rest of each document is kept valid, so that the expected fault is the one found. The row
// with the target "ghost", for example, uses an action that Owner knows. In the row with items "A"
// and selected "1", the only valid index is 0. The last two rows, an unclosed document and an
// empty one, check just the source name and line of the message.
constexpr BadDescription kBadDescriptions[] = {
    {"<objects><object class=\"Gadget\"/></objects>", "unknown class \"Gadget\""},
    {"<objects><object/></objects>", "<object> without a class"},
    {"<objects><object class=\"View\" colour=\"red\"/></objects>", "unknown attribute \"colour\""},
    {"<objects><object class=\"View\" frame=\"1 2 3\"/></objects>", "attribute \"frame\" needs"},
    {"<objects><object class=\"View\" frame=\"1 2 -3 4\"/></objects>", "non-negative"},
    {"<objects><object class=\"View\" tag=\"7x\"/></objects>", "attribute \"tag\" has a bad value"},
    {"<objects><object class=\"View\" hidden=\"yes\"/></objects>", "attribute \"hidden\" has a bad value"},
    {"<objects><object class=\"View\" items=\"A|B\"/></objects>", "applies to pop-up menus only"},
    {"<objects><object class=\"PopUpButton\" items=\"A\" selected=\"1\"/></objects>", "\"selected\" has a bad value"},
    {"<objects><object class=\"Button\" type=\"radio\"/></objects>", "\"type\" has a bad value"},
    {"<objects><object class=\"View\" action=\"go:\"/></objects>", "applies to controls only"},
    {"<objects><object class=\"Button\" target=\"owner\"/></objects>", "a target without an action"},
    {"<objects><object class=\"Button\" action=\"fly:\"/></objects>", "has no action \"fly:\""},
    {"<objects><object class=\"Button\" action=\"selectItem:\" target=\"ghost\"/></objects>",
     "no object with id \"ghost\""},
    {"<objects><object class=\"View\" id=\"a\"/><object class=\"View\" id=\"a\"/></objects>",
     "a second object with id \"a\""},
    {"<objects><object class=\"View\" id=\"owner\"/></objects>", "\"owner\" cannot be an id"},
    {"<objects><object class=\"View\" id=\"v\"/><outlet owner=\"owner\" name=\"wings\" object=\"v\"/></objects>",
     "has no outlet \"wings\""},
    {"<objects><object class=\"Controller\" id=\"c\"/><outlet owner=\"owner\" name=\"onColorView\" object=\"c\"/></objects>",
     "\"onColorView\" for that object"},
    {"<objects><outlet owner=\"owner\" name=\"onColorView\"/></objects>", "needs owner, name and object"},
    {"<objects><outlet owner=\"owner\" name=\"onColorView\" object=\"nobody\"/></objects>",
     "no object with id \"nobody\""},
    {"<objects><object class=\"Controller\"><subviews/></object></objects>", "no view"},
    {"<objects><object class=\"View\"><subviews><object class=\"Controller\"/></subviews></object></objects>",
     "a Controller is no view"},
    {"<objects><object class=\"View\"><tab/></object></objects>", "no TabView"},
    {"<objects><object class=\"TabView\"><tab label=\"A\"/></object></objects>", "exactly one view"},
    {"<objects><object class=\"TabView\"><tab><object class=\"View\"/><object class=\"View\"/></tab></object></objects>",
     "exactly one view"},
    {"<objects><object class=\"TableView\"><column/></object></objects>", "without an identifier"},
    {"<objects><object class=\"TableView\"><column identifier=\"c\"/><column identifier=\"c\"/></object></objects>",
     "a second column \"c\""},
    {"<objects><object class=\"TableView\"><column identifier=\"c\" width=\"wide\"/></object></objects>",
     "\"width\" has a bad value"},
    {"<objects><object class=\"View\"><frame/></object></objects>", "unexpected <frame>"},
    {"<objects><window/></objects>", "unexpected <window> inside <objects>"},
    {"<views/>", "the document is no <objects>"},
    {"<objects><object class=\"View\">", "inline:1: "},
    {"", "inline:1: "},
};

TEST(ViewDescriptionLoad, ErrorsNameTheFault) {
    for (const auto& c : kBadDescriptions) {
        // A new owner for each row, so no outlet carries over from the one before.
        Owner owner;
        const auto result = tk::loadViewDescription(c.xml, "inline", owner, panelClasses());
        EXPECT_FALSE(result) << c.xml;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.xml << "\n  gave: " << result.error;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the source name.
        EXPECT_EQ(result.error.rfind("inline:", 0), 0u) << result.error;
    }
}

TEST(ViewDescriptionLoad, ErrorGivesTheLine) {
    Owner owner;
    // The unknown class stands on the third line, behind a valid object on the second. The whole
    // message is compared here, which fixes its form: source name, line, text.
    const auto result = tk::loadViewDescription("<objects>\n  <object class=\"View\"/>\n  <object class=\"Gizmo\"/>\n</objects>",
                                                "PDEMain.view", owner, panelClasses());
    EXPECT_EQ(result.error, "PDEMain.view:3: unknown class \"Gizmo\"");
}

TEST(ViewDescriptionLoad, FailureLeavesTheOwnersOutletsEmpty) {
    Owner owner;
    // Owner knows no action "nothing:", so the load fails although the outlet connection in it is
    // valid.
    const auto result = tk::loadViewDescription(
        R"(<objects><object class="View" id="main"/><object class="Button" id="b" action="nothing:"/>
           <outlet owner="owner" name="pdeMainView" object="main"/></objects>)",
        "inline", owner, panelClasses());
    EXPECT_FALSE(result);
    // The outlet shares ownership, so a leftover would keep a view of the abandoned tree alive and
    // make the owner look loaded.
    EXPECT_EQ(owner.pdeMainView, nullptr) << "an outlet set before the failing action is taken back";
}

TEST(ViewDescriptionLoad, DeepNestingIsRefusedNotFollowed) {
    std::string xml = "<objects>";
    // As many elements are closed as opened, so the document is well formed and its depth is the
    // only fault. Following any depth by recursion could exhaust the stack.
    for (int i = 0; i < 200; ++i) xml += "<object class=\"View\"><subviews>";
    for (int i = 0; i < 200; ++i) xml += "</subviews></object>";
    xml += "</objects>";
    Owner owner;
    const auto result = tk::loadViewDescription(xml, "inline", owner, panelClasses());
    EXPECT_NE(result.error.find("nested deeper than"), std::string::npos) << result.error;
}

TEST(ViewDescriptionLoad, MissingResourceOrFile) {
    Owner owner;
    auto bundle = tk::Bundle::bundleWithPath(TOOLKIT_FIXTURE_BUNDLE);
    ASSERT_NE(bundle, nullptr);
    // The bundle adds ".view" to the name to find the resource, and the message names the file it
    // looked for. The registry is left out, as no class is ever needed.
    EXPECT_NE(bundle->loadViewDescription("PDEMain", owner).error.find("no view description \"PDEMain.view\""),
              std::string::npos);
    EXPECT_NE(tk::loadViewDescriptionFile("/nonexistent/x.view", owner, {}).error.find("cannot be read"),
              std::string::npos);
    // This path exists, unlike the one above, but has no contents to read. It must give the same
    // error rather than be taken for an empty description.
    EXPECT_NE(tk::loadViewDescriptionFile(bundle->resourcePath(), owner, {}).error.find("cannot be read"),
              std::string::npos)
        << "a folder";
}

}  // namespace
