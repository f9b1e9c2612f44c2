// Tests of the view tree: adding, replacing and removing subviews, frames and bounds, and the
// tab view that shows its selected tab's view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/tab_view.h"
#include "toolkit/view.h"

namespace {

// Builds small view trees, changes them through the view and tab view calls, and compares the
// order of subviews as text. The fixture gives each test a fresh root holding a, b and c, plus a
// detached d, and keeps its own pointer to each of them. A view taken out of the tree therefore
// stays alive and can still be asked for its superview. The tab tests use the same text form,
// since a tab view shows its selected tab's view as a subview.
std::shared_ptr<tk::View> named(const std::string& id) {
    auto view = std::make_shared<tk::View>();
    view->setIdentifier(id);
    return view;
}

// Joins the identifiers in subview order, so one string checks membership and order together. The
// comma is added only once out has text: a, b and c give "a,b,c", and a view with no subviews
// gives "".
std::string ids(const tk::View& view) {
    std::string out;
    for (const auto& s : view.subviews()) out += (out.empty() ? "" : ",") + s->identifier();
    return out;
}

// A container holding a, b and c, with a free view d.
struct Tree : ::testing::Test {
    std::shared_ptr<tk::View> root = named("root"), a = named("a"), b = named("b"), c = named("c"), d = named("d");
    void SetUp() override {
        root->addSubview(a);
        root->addSubview(b);
        root->addSubview(c);
    }
};

TEST_F(Tree, AddSubviewTwiceIsNoOp) {
    int changes = 0;
    // The comparison adds 1 only for a "subviews" change. The observer is attached after SetUp, so
    // the three setup insertions are not counted.
    root->addObserver([&](tk::Object&, const tk::Change& ch) { changes += ch.property == "subviews"; });
    root->addSubview(b);
    EXPECT_EQ(ids(*root), "a,b,c");
    EXPECT_EQ(changes, 0);
}

TEST_F(Tree, AddSubviewMovesFromFormerSuperview) {
    auto other = named("other");
    // b is still inside root here. addSubview has to detach it first, or b would be listed under
    // two superviews while it can name only one.
    other->addSubview(b);
    EXPECT_EQ(ids(*root), "a,c");
    EXPECT_EQ(ids(*other), "b");
    EXPECT_EQ(b->superview(), other.get());
}

TEST_F(Tree, AddSubviewRefusesAnAncestorOrItself) {
    // root already holds a, so accepting it would close a loop in the tree. A view added to itself
    // would do the same in one step.
    a->addSubview(root);
    a->addSubview(a);
    EXPECT_TRUE(a->subviews().empty());
    EXPECT_EQ(root->superview(), nullptr);
}

TEST_F(Tree, ReplaceByAFreeViewTakesTheOldPlace) {
    root->replaceSubview(b.get(), d);
    EXPECT_EQ(ids(*root), "a,d,c");
    EXPECT_EQ(b->superview(), nullptr);
    EXPECT_EQ(d->superview(), root.get());
}

TEST_F(Tree, ReplaceByASubviewOnlyRemovesTheOld) {
    // c is already a subview, so it does not move into a's slot: "a,b,c" becomes "b,c", not "c,b".
    root->replaceSubview(a.get(), c);
    EXPECT_EQ(ids(*root), "b,c");
    EXPECT_EQ(a->superview(), nullptr);
    EXPECT_EQ(c->superview(), root.get());
}

TEST_F(Tree, ReplaceTakesTheReplacementFromItsSuperview) {
    auto other = named("other");
    other->addSubview(d);
    // The test does not detach d from other first; replaceSubview must do that as well as put d in
    // c's place.
    root->replaceSubview(c.get(), d);
    EXPECT_EQ(ids(*root), "a,b,d");
    EXPECT_TRUE(other->subviews().empty());
}

TEST_F(Tree, ReplaceOfANonSubviewChangesNothing) {
    // Three calls that must leave the tree alone: the old view is not in root, the replacement is
    // null, and a view is replaced by itself.
    root->replaceSubview(d.get(), named("e"));
    root->replaceSubview(b.get(), nullptr);
    root->replaceSubview(b.get(), b);
    EXPECT_EQ(ids(*root), "a,b,c");
}

TEST_F(Tree, SwitchingPanesBackAndForthKeepsBothAlive) {
    // The container shows one pane at a time; the panes are owned elsewhere, as a loaded view
    // description owns them.
    root->replaceSubview(b.get(), d);
    root->replaceSubview(d.get(), b);
    root->replaceSubview(b.get(), d);
    EXPECT_EQ(ids(*root), "a,d,c");
    EXPECT_EQ(b->identifier(), "b");
}

TEST_F(Tree, RemoveFromSuperviewAndLookup) {
    b->addSubview(d);
    // d is a subview of b, not of root, so the lookup has to descend. Once b is removed, its whole
    // subtree is out of root's reach.
    EXPECT_EQ(root->viewWithIdentifier("d"), d.get());
    b->removeFromSuperview();
    EXPECT_EQ(ids(*root), "a,c");
    EXPECT_EQ(root->viewWithIdentifier("d"), nullptr);
    b->removeFromSuperview();  // already free: nothing
    EXPECT_EQ(b->superview(), nullptr);
}

TEST_F(Tree, SubviewsOutliveTheirSuperview) {
    // This drops the fixture's pointer to root while a is still held. The link from a subview back
    // to its superview must be cleared then, or superview() would return a dangling pointer.
    root.reset();
    EXPECT_EQ(a->superview(), nullptr);
    a->removeFromSuperview();  // must not reach the destroyed view
}

TEST(View, FrameGivesBoundsItsSize) {
    tk::View view({{10, 20}, {300, 200}});
    EXPECT_EQ(view.bounds(), (tk::Rect{{0, 0}, {300, 200}}));
    view.setBounds({{5, 5}, {50, 60}});
    EXPECT_EQ(view.frame(), (tk::Rect{{10, 20}, {300, 200}})) << "bounds leave the frame alone";
    // The new frame size replaces the 50 by 60 set on the bounds, while the bounds origin 5,5 is
    // kept.
    view.setFrame({{0, 0}, {400, 100}});
    EXPECT_EQ(view.bounds(), (tk::Rect{{5, 5}, {400, 100}}));
}

// The view is named after its tab, so tab "image" shows as "imageView" in ids() and tells which
// tab is on display.
std::shared_ptr<tk::TabViewItem> tab(const std::string& id) {
    auto item = std::make_shared<tk::TabViewItem>(id);
    item->setView(named(id + "View"));
    return item;
}

TEST(TabView, ShowsTheSelectedTabsView) {
    tk::TabView tabs;
    tabs.setFrame({{0, 0}, {200, 100}});
    EXPECT_EQ(tabs.indexOfSelectedTabViewItem(), -1);
    tabs.addTabViewItem(tab("image"));
    tabs.addTabViewItem(tab("text"));
    EXPECT_EQ(tabs.indexOfSelectedTabViewItem(), 0) << "the first tab is selected";
    EXPECT_EQ(ids(tabs), "imageView");
    // The item's view was never given a frame by the test; the tab view has to fit it to its own
    // bounds.
    EXPECT_EQ(tabs.subviews()[0]->frame(), tabs.bounds());
    tabs.selectTabViewItemAtIndex(1);
    EXPECT_EQ(ids(tabs), "textView");
    // With two tabs, 2 is the first index past the end. The program call ignores it silently,
    // while the person call below reports the refusal by returning false.
    tabs.selectTabViewItemAtIndex(2);
    tabs.selectTabViewItemAtIndex(-1);
    EXPECT_EQ(tabs.indexOfSelectedTabViewItem(), 1) << "no such tab: selection stays";
    EXPECT_FALSE(tabs.userSelectTabAtIndex(4));
    EXPECT_TRUE(tabs.userSelectTabAtIndex(0));
    EXPECT_EQ(ids(tabs), "imageView");
}

TEST(TabView, TabsAndLabels) {
    tk::TabView tabs;
    for (const char* id : {"a", "b", "c", "d", "e"}) tabs.addTabViewItem(tab(id));
    EXPECT_EQ(tabs.numberOfTabViewItems(), 5);
    EXPECT_EQ(tabs.tabViewItemAtIndex(5), nullptr);
    EXPECT_EQ(tabs.tabViewItemAtIndex(-1), nullptr);
    std::vector<std::string> changes;
    // The observer sits on the item, not on the tab view, so this checks that the item itself
    // reports its label.
    tabs.tabViewItemAtIndex(4)->addObserver([&](tk::Object&, const tk::Change& c) { changes.push_back(c.property); });
    tabs.tabViewItemAtIndex(4)->setLabel("Simulation");
    EXPECT_EQ(tabs.tabViewItemAtIndex(4)->label(), "Simulation");
    EXPECT_EQ(changes, std::vector<std::string>{"label"});
    EXPECT_EQ(tabs.tabViewItemAtIndex(4)->view()->identifier(), "eView");
}

}  // namespace
