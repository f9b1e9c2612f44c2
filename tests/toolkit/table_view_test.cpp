// Tests of the table view with a recording data source and delegate: the order of the vetoes,
// program selection against a person's, reloads that shrink the table, cells and drawing.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/graphics_context.h"
#include "toolkit/table_view.h"

namespace {

// A table's peer: rows of names, with vetoes that tests switch, logging every call.
struct Peer : tk::TableDataSource, tk::TableDelegate {
    // Tests count on these four rows: 3 is the last valid row and 4 the first one outside.
    std::vector<std::string> names{"alpha", "beta", "gamma", "delta"};
    bool allowChange = true;
    std::set<int> refusedRows;
    std::vector<std::string> log;

    int numberOfRowsInTableView(tk::TableView&) override { return static_cast<int>(names.size()); }
    // The value getter, the value setter and the row veto are all named tableView and differ only
    // in their parameters. The getter logs column and row, as in "value:name:1".
    plist::Value tableView(tk::TableView&, tk::TableColumn* column, int row) override {
        log.push_back("value:" + column->identifier() + ":" + std::to_string(row));
        // There is no range check here, so the table must ask only for rows below names.size().
        return plist::Value(names[static_cast<std::size_t>(row)]);
    }
    void tableView(tk::TableView&, const plist::Value& object, tk::TableColumn*, int row) override {
        // Expects a string value, since the result of string() is dereferenced unchecked. The
        // setter writes no log line, so a click on a cell shows up as its action alone.
        names[static_cast<std::size_t>(row)] = *object.string();
    }
    void tableViewSelectionDidChange(const tk::Notification& n) override {
        // The row is read from the table during the notification, so the log also proves that the
        // selection had already changed when the delegate was told.
        log.push_back("didChange:" + std::to_string(static_cast<tk::TableView*>(n.object)->selectedRow()));
        EXPECT_EQ(n.name, tk::kTableViewSelectionDidChangeNotification);
    }
    bool selectionShouldChangeInTableView(tk::TableView&) override {
        // Logged before answering, so a refused request leaves its trace too.
        log.push_back("shouldChange");
        return allowChange;
    }
    bool tableView(tk::TableView&, int row) override {
        log.push_back("shouldSelect:" + std::to_string(row));
        return refusedRows.count(row) == 0;
    }
};

// `peer` is declared before `table` and so destroyed after it. The table is given plain pointers
// to the peer, which must stay valid as long as the table may use them.
struct Table : ::testing::Test {
    Peer peer;
    tk::TableView table;
    void SetUp() override {
        table.addTableColumn(std::make_shared<tk::TableColumn>("name"));
        table.setDataSource(&peer);
        table.setDelegate(&peer);
        // The action writes to the same log as the vetoes and notifications, so one comparison
        // checks the order of them all.
        table.setAction([this](tk::Control&) { peer.log.push_back("action"); });
    }
    // Hands out the log and leaves it empty, so the next check sees only what happened since.
    std::vector<std::string> takeLog() { return std::exchange(peer.log, {}); }
};

TEST_F(Table, PersonSelectionAsksBothVetoesThenNotifiesThenActs) {
    EXPECT_TRUE(table.userSelectRow(2));
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"shouldChange", "shouldSelect:2", "didChange:2", "action"}));
    EXPECT_EQ(table.selectedRow(), 2);
    // The row is already selected: both vetoes are asked again and the action is sent, but without
    // a change there is no didChange.
    EXPECT_TRUE(table.userSelectRow(2));
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"shouldChange", "shouldSelect:2", "action"}))
        << "clicking the selected row again changes nothing";
}

TEST_F(Table, SelectionChangeVetoStopsBeforeTheRowIsAsked) {
    // Sets up the starting selection. This logs a didChange:1 of its own, which the next line
    // throws away.
    table.selectRow(1, false);
    takeLog();
    peer.allowChange = false;
    EXPECT_FALSE(table.userSelectRow(3));
    EXPECT_FALSE(table.userDeselectAll());
    // One entry for each of the two attempts. No "shouldSelect:3" appears, since the general veto
    // is asked first and its refusal ends the attempt.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"shouldChange", "shouldChange"}));
    EXPECT_EQ(table.selectedRow(), 1);
}

TEST_F(Table, RowVetoKeepsTheSelection) {
    table.selectRow(1, false);
    takeLog();
    // Here the general veto agrees and only row 3 refuses, so both questions appear in the log,
    // but no change and no action.
    peer.refusedRows = {3};
    EXPECT_FALSE(table.userSelectRow(3));
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"shouldChange", "shouldSelect:3"}));
    EXPECT_EQ(table.selectedRow(), 1);
}

TEST_F(Table, RowsOutsideTheTableAreRefusedUnasked) {
    // Row 4 is one past the end and -1 lies before the start. The log stays empty, so the range is
    // checked before either veto.
    EXPECT_FALSE(table.userSelectRow(4));
    EXPECT_FALSE(table.userSelectRow(-1));
    // A program's request for a missing row is ignored as well. A selectedRow() of -1 means that
    // nothing is selected.
    table.selectRow(9, false);
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(table.selectedRow(), -1);
}

TEST_F(Table, ProgramSelectionNotifiesButAsksNoVeto) {
    // The veto refuses every change, yet the selections below must succeed, because a program's
    // calls do not ask.
    peer.allowChange = false;
    table.selectRow(1, false);
    // The second argument extends the selection: row 3 joins row 1 and becomes the selected row.
    // With false the new row replaces the old ones.
    table.selectRow(3, true);
    table.selectRow(3, true);  // no change
    EXPECT_EQ(table.selectedRowIndexes(), (std::set<int>{1, 3}));
    table.deselectRow(3);
    EXPECT_EQ(table.selectedRow(), 1) << "the remaining row becomes the selected row";
    table.deselectRow(2);  // not selected: nothing
    table.deselectAll();
    table.deselectAll();
    // Seven calls leave four entries. The repeated selectRow(3), the deselectRow(2) and the second
    // deselectAll() change nothing and so notify nobody.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"didChange:1", "didChange:3", "didChange:1", "didChange:-1"}));
}

TEST_F(Table, PersonDeselectsAll) {
    table.selectRow(0, false);
    takeLog();
    EXPECT_TRUE(table.userDeselectAll());
    // Clearing concerns no particular row, so only the general veto is asked, with no
    // "shouldSelect" entry.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"shouldChange", "didChange:-1", "action"}));
}

TEST_F(Table, ReloadDropsSelectedRowsBeyondTheNewEnd) {
    // With four rows, {1, 3} includes the last one. Removing "delta" leaves rows 0 to 2, so 3 has
    // to go and 1 can stay.
    table.selectRowIndexes({1, 3}, false);
    takeLog();
    peer.names.pop_back();
    table.reloadData();
    EXPECT_EQ(table.numberOfRows(), 3);
    EXPECT_EQ(table.selectedRowIndexes(), std::set<int>{1});
    EXPECT_EQ(table.selectedRow(), 1);
    // One notification for the shrunken selection. Neither veto is asked, since a row that no
    // longer exists cannot be kept.
    EXPECT_EQ(takeLog(), std::vector<std::string>{"didChange:1"});
    table.reloadData();
    EXPECT_TRUE(takeLog().empty()) << "a reload that keeps the selection tells nobody";
}

TEST_F(Table, ReloadOfAnEmptiedListClearsTheSelection) {
    table.selectRow(3, false);
    peer.names.clear();
    table.reloadData();
    EXPECT_EQ(table.selectedRow(), -1);
    // Row 0 is gone too. The table must answer with an empty value itself, because the peer would
    // index an empty vector.
    EXPECT_EQ(table.objectValue("name", 0), plist::Value());
}

TEST_F(Table, ObjectValueAsksTheSourceOnlyForCellsThatExist) {
    EXPECT_EQ(table.objectValue("name", 1), plist::Value("beta"));
    EXPECT_EQ(table.objectValue("nosuch", 1), plist::Value());
    EXPECT_EQ(table.objectValue("name", 4), plist::Value());
    // Three requests, one question: the unknown column and the row past the end are answered
    // without the source.
    EXPECT_EQ(takeLog(), std::vector<std::string>{"value:name:1"});
}

TEST_F(Table, CellClickGoesThroughTheSource) {
    // The new value travels through the source's setter into names[0], and then the action is
    // sent.
    EXPECT_TRUE(table.userClickCell("name", 0, plist::Value("omega")));
    EXPECT_EQ(peer.names[0], "omega");
    EXPECT_FALSE(table.userClickCell("name", 4, plist::Value("x")));
    EXPECT_FALSE(table.userClickCell("other", 0, plist::Value("x")));
    // The two refused clicks, one past the last row and one in an unknown column, send no action.
    EXPECT_EQ(takeLog(), std::vector<std::string>{"action"});
}

TEST(TableViewSource, NegativeRowCountIsAnEmptyTable) {
    struct Broken : tk::TableDataSource {
        using tk::TableDataSource::tableView;
        // A negative count must be treated as 0. Selecting and drawing below would otherwise reach
        // the getter, which fails the test as soon as it is called.
        int numberOfRowsInTableView(tk::TableView&) override { return -5; }
        plist::Value tableView(tk::TableView&, tk::TableColumn*, int) override {
            ADD_FAILURE() << "no row exists";
            return {};
        }
    } broken;
    tk::TableView table;
    table.addTableColumn(std::make_shared<tk::TableColumn>("c"));
    table.setDataSource(&broken);
    EXPECT_EQ(table.numberOfRows(), 0);
    EXPECT_FALSE(table.userSelectRow(0));
    // The context has to exist before display(), or there would be no log to show that nothing was
    // drawn.
    tk::GraphicsContext context;
    table.display();
    EXPECT_TRUE(context.log().empty());
}

// A cell that draws its text upper-cased, to show that the column's own cell draws each row.
struct ShoutingCell : tk::Cell {
    void drawInteriorWithFrame(tk::Rect frame, tk::View& view) override {
        std::string text = stringValue();
        // toupper() is undefined for negative values, and a plain char may be negative, hence the
        // cast to unsigned char.
        for (auto& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        // The changed text stays in the cell, which is shared by all rows of the column. Drawing
        // is right only if the table puts in the row's own value before each draw.
        setStringValue(text);
        tk::Cell::drawInteriorWithFrame(frame, view);
    }
};

TEST_F(Table, DrawingPutsEachRowsValueIntoTheColumnsCell) {
    auto second = std::make_shared<tk::TableColumn>("shout");
    second->setWidth(50);
    second->setDataCell(std::make_shared<ShoutingCell>());
    table.addTableColumn(second);
    peer.names = {"ab", "cd"};
    table.reloadData();
    tk::GraphicsContext context;
    table.display();
    // Two rows of two columns are drawn row by row: "ab", "AB", "cd", "CD". Record 1 is therefore
    // the second column of row 0 and record 2 the first column of row 1.
    ASSERT_EQ(context.log().size(), 4u);
    EXPECT_EQ(context.log()[1].text, "AB");
    // The second column starts at x = 100, where the first one ends, and is as wide as set above.
    // With rows 17 high, row 1 starts at y = 17.
    EXPECT_EQ(context.log()[1].rect, (tk::Rect{{100, 0}, {50, 17}}));
    EXPECT_EQ(context.log()[2].text, "cd");
    EXPECT_EQ(context.log()[2].rect, (tk::Rect{{0, 17}, {100, 17}}));
    // In a flipped view y grows downwards, so the row at y = 17 lies below the one at y = 0.
    EXPECT_TRUE(table.isFlipped());
}

TEST(TableColumn, FontBelongsToTheDataCell) {
    tk::TableColumn column("filename");
    // The column has no font of its own: the value set here is read back from its cell.
    column.setFont(tk::Font::systemFontOfSize(12));
    EXPECT_EQ(column.dataCell()->font(), tk::Font::systemFontOfSize(12));
    auto cell = std::make_shared<tk::Cell>();
    column.setDataCell(cell);
    EXPECT_EQ(column.dataCell(), cell.get());
    // A null cell is ignored and the previous one stays, so drawing code can count on dataCell()
    // being set.
    column.setDataCell(nullptr);
    EXPECT_EQ(column.dataCell(), cell.get()) << "a column always keeps a cell";
    tk::TableView table;
    table.setFont(tk::Font::userFontOfSize(9));
    EXPECT_EQ(table.font(), (tk::Font{"User", 9}));
    table.addTableColumn(std::make_shared<tk::TableColumn>("location"));
    EXPECT_NE(table.tableColumnWithIdentifier("location"), nullptr);
    // Identifiers are compared exactly, upper and lower case included.
    EXPECT_EQ(table.tableColumnWithIdentifier("Location"), nullptr);
}

}  // namespace
