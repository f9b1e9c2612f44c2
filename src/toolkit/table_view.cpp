// Table views: rows from the data source, the selection and its delegate, and cell drawing.
// Vetoes are asked only for a person's selection; every change of the selection is told.
#include "toolkit/table_view.h"

#include <algorithm>

namespace tk {

// Shows rows pulled from a data source and tracks which of them are selected. The row count is
// cached at each reload, and later range checks, selection and drawing rely on that cached count,
// so a source whose count changes needs reloadData. Values are not cached but asked for on each
// use. Selection changes, whether from a program, a person or a reload, meet in setSelection,
// which stores the state and then tells the delegate. A person's operations check that the table
// is enabled before anything else and send the action last.
void TableDataSource::tableView(TableView&, const plist::Value&, TableColumn*, int) {}

void TableDelegate::tableViewSelectionDidChange(const Notification&) {}

bool TableDelegate::selectionShouldChangeInTableView(TableView&) { return true; }

bool TableDelegate::tableView(TableView&, int) { return true; }

TableView::TableView() : font_(Font::systemFontOfSize(13)) {}

void TableView::setDataSource(TableDataSource* dataSource) {
    dataSource_ = dataSource;
    reloadData();
}

// An object fits only if it also implements the matching interface; null or another type returns
// false and leaves the current one in place. Only a raw pointer is kept from the shared pointer,
// so the object must be kept alive elsewhere.
bool TableView::setOutlet(const std::string& name, std::shared_ptr<Object> object) {
    if (name == "dataSource") {
        auto* source = dynamic_cast<TableDataSource*>(object.get());
        if (!source) return false;
        setDataSource(source);
        return true;
    }
    if (name == "delegate") {
        auto* delegate = dynamic_cast<TableDelegate*>(object.get());
        if (!delegate) return false;
        setDelegate(delegate);
        return true;
    }
    return Control::setOutlet(name, std::move(object));
}

void TableView::addTableColumn(std::shared_ptr<TableColumn> column) {
    if (!column) return;
    columns_.push_back(std::move(column));
    notifyChange("tableColumns");
}

// Identifiers are not checked for uniqueness when columns are added; with duplicates, the column
// added first is found.
TableColumn* TableView::tableColumnWithIdentifier(const std::string& identifier) const {
    const auto at = std::find_if(columns_.begin(), columns_.end(),
                                 [&](const auto& column) { return column->identifier() == identifier; });
    return at == columns_.end() ? nullptr : at->get();
}

void TableView::setFont(Font font) { updateProperty(font_, std::move(font), "font"); }

void TableView::setRowHeight(double height) { updateProperty(rowHeight_, height, "rowHeight"); }

void TableView::reloadData() {
    // A negative count from the source is treated as no rows.
    rows_ = dataSource_ ? std::max(0, dataSource_->numberOfRowsInTableView(*this)) : 0;
    notifyChange("reload");
    // The set is sorted, so everything before lower_bound(rows_) is a row that still exists. With
    // 3 rows left, a selection of {1, 2, 5} whose last row is 5 becomes {1, 2} with last row 2.
    std::set<int> kept(selection_.begin(), selection_.lower_bound(rows_));
    if (kept.size() != selection_.size()) {
        const int last = selectedRow_ < rows_ ? selectedRow_ : (kept.empty() ? -1 : *kept.rbegin());
        setSelection(std::move(kept), last);
    }
}

plist::Value TableView::objectValue(const std::string& columnId, int row) {
    TableColumn* column = tableColumnWithIdentifier(columnId);
    if (!dataSource_ || !column || row < 0 || row >= rows_) return {};
    return dataSource_->tableView(*this, column, row);
}

void TableView::setSelection(std::set<int> rows, int lastRow) {
    // The last row can change while the set stays the same: with {1, 3} selected and 3 last,
    // extending by row 1 only moves the last row to 1. That notifies "selectedRows" but does not
    // reach the delegate. Both fields are stored before anyone is told, so listeners read the new
    // selection.
    if (rows == selection_ && lastRow == selectedRow_) return;
    const bool changed = rows != selection_;
    selection_ = std::move(rows);
    selectedRow_ = lastRow;
    notifyChange("selectedRows");
    if (changed && delegate_) delegate_->tableViewSelectionDidChange({kTableViewSelectionDidChangeNotification, this});
}

void TableView::selectRowIndexes(const std::set<int>& rows, bool extend) {
    std::set<int> selection = extend ? selection_ : std::set<int>{};
    // When extending, the old last row stands unless a valid row is given. Rows arrive in
    // ascending order, so the highest valid one becomes last: with 5 rows and {4} selected,
    // extending by {1, 2, 9} gives {1, 2, 4} and last row 2. Without extending, a set with no
    // valid row clears the selection.
    int last = extend ? selectedRow_ : -1;
    for (const int row : rows) {
        if (row < 0 || row >= rows_) continue;
        selection.insert(row);
        last = row;
    }
    setSelection(std::move(selection), last);
}

void TableView::deselectRow(int row) {
    if (!isRowSelected(row)) return;
    std::set<int> selection = selection_;
    selection.erase(row);
    // Removing the last selected row hands that role to the highest remaining one: {1, 4, 6} with
    // 4 last becomes {1, 6} with 6 last.
    const int last = row != selectedRow_ ? selectedRow_ : (selection.empty() ? -1 : *selection.rbegin());
    setSelection(std::move(selection), last);
}

void TableView::deselectAll() { setSelection({}, -1); }

bool TableView::userSelectRow(int row) {
    if (!isEnabled() || row < 0 || row >= rows_) return false;
    if (delegate_ && !delegate_->selectionShouldChangeInTableView(*this)) return false;
    if (delegate_ && !delegate_->tableView(*this, row)) return false;
    // A click replaces the whole selection with this row. The action follows even if the row was
    // already selected.
    setSelection({row}, row);
    sendAction();
    return true;
}

bool TableView::userDeselectAll() {
    if (!isEnabled()) return false;
    if (delegate_ && !delegate_->selectionShouldChangeInTableView(*this)) return false;
    deselectAll();
    sendAction();
    return true;
}

bool TableView::userClickCell(const std::string& columnId, int row, const plist::Value& value) {
    TableColumn* column = tableColumnWithIdentifier(columnId);
    if (!isEnabled() || !dataSource_ || !column || row < 0 || row >= rows_) return false;
    dataSource_->tableView(*this, value, column, row);
    // Storing the value may change how many rows the source has, so the count and selection are
    // refreshed before the action's receiver looks at the table.
    reloadData();
    sendAction();
    return true;
}

void TableView::drawRect(Rect) {
    if (!dataSource_) return;
    // Rows run down from the top in the table's own coordinates, columns left to right.
    for (int row = 0; row < rows_; ++row) {
        double x = 0;
        for (const auto& column : columns_) {
            const Rect frame{{x, row * rowHeight_}, {column->width(), rowHeight_}};
            x += column->width();
            // The source may set up the cell itself (an image, say) while it gives the value.
            plist::Value value = dataSource_->tableView(*this, column.get(), row);
            // The cell is fetched after the value because the source receives the column and may
            // give it another cell. One cell serves all rows of a column, so its value must be set
            // right before each draw.
            Cell* cell = column->dataCell();
            cell->setObjectValue(std::move(value));
            cell->drawWithFrame(frame, *this);
        }
    }
}

}  // namespace tk
