// Table views: rows supplied by a data source, columns by identifier, a row selection guarded by
// a delegate. Program selection changes tell the delegate that the selection changed but ask no
// veto; person operations ask the vetoes first and then send the action.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "plist/value.h"
#include "toolkit/control.h"
#include "toolkit/font.h"
#include "toolkit/notification.h"
#include "toolkit/table_column.h"

namespace tk {

class TableView;

// Supplies a table's rows. The names and argument order are those of the platform's protocol;
// a class that overrides only some `tableView` overloads brings the rest in with `using`.
class TableDataSource {
public:
    virtual ~TableDataSource() = default;
    virtual int numberOfRowsInTableView(TableView& tableView) = 0;
    // objectValueForTableColumn:row:
    virtual plist::Value tableView(TableView& tableView, TableColumn* column, int row) = 0;
    // setObjectValue:forTableColumn:row:, for editable cells; a read-only source ignores it.
    virtual void tableView(TableView& tableView, const plist::Value& object, TableColumn* column, int row);
};

// Guards and follows a table's selection.
class TableDelegate {
public:
    virtual ~TableDelegate() = default;
    virtual void tableViewSelectionDidChange(const Notification& notification);
    virtual bool selectionShouldChangeInTableView(TableView& tableView);
    // shouldSelectRow:
    virtual bool tableView(TableView& tableView, int row);
};

class TableView : public Control {
public:
    TableView();

    std::string className() const override { return "TableView"; }
    // Rows run down from the top.
    bool isFlipped() const override { return true; }

    // Neither is owned: the data source and delegate outlive the table (usually its controller).
    void setDataSource(TableDataSource* dataSource);
    void setDelegate(TableDelegate* delegate) { delegate_ = delegate; }
    TableDataSource* dataSource() const { return dataSource_; }
    TableDelegate* delegate() const { return delegate_; }
    bool setOutlet(const std::string& name, std::shared_ptr<Object> object) override;

    void addTableColumn(std::shared_ptr<TableColumn> column);
    const std::vector<std::shared_ptr<TableColumn>>& tableColumns() const { return columns_; }
    TableColumn* tableColumnWithIdentifier(const std::string& identifier) const;
    // The font of the table's rows.
    const Font& font() const { return font_; }
    void setFont(Font font);
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);

    // Asks the data source for the row count again; selected rows beyond it are deselected.
    void reloadData();
    // The row count of the last reload (0 without a data source).
    int numberOfRows() const { return rows_; }
    // The data source's value for the column with `columnId` in `row`; empty without one.
    plist::Value objectValue(const std::string& columnId, int row);

    // The last row selected that is still selected, or -1.
    int selectedRow() const { return selectedRow_; }
    const std::set<int>& selectedRowIndexes() const { return selection_; }
    bool isRowSelected(int row) const { return selection_.count(row) != 0; }
    // Rows outside the table are ignored. With `extend` the rows join the selection.
    void selectRowIndexes(const std::set<int>& rows, bool extend);
    void selectRow(int row, bool extend) { selectRowIndexes({row}, extend); }
    void deselectRow(int row);
    void deselectAll();

    // A person clicks `row`: refused when disabled, outside the rows, or vetoed by the delegate
    // (selectionShouldChangeInTableView, then tableView:shouldSelectRow:).
    bool userSelectRow(int row);
    // A person clicks the empty part of the table: refused when disabled or vetoed.
    bool userDeselectAll();
    // A person edits or clicks a cell: the data source gets `value` for the cell, the table
    // reloads, and the action is sent. Refused when disabled or outside the table.
    bool userClickCell(const std::string& columnId, int row, const plist::Value& value);

    // Draws every cell: the column's data cell takes the row's value, then draws in its frame.
    void drawRect(Rect dirty) override;

private:
    // Replaces the selection; tells the delegate when it changed.
    void setSelection(std::set<int> rows, int lastRow);

    TableDataSource* dataSource_ = nullptr;
    TableDelegate* delegate_ = nullptr;
    std::vector<std::shared_ptr<TableColumn>> columns_;
    Font font_;
    double rowHeight_ = 17;
    int rows_ = 0;
    std::set<int> selection_;
    int selectedRow_ = -1;
};

}  // namespace tk
