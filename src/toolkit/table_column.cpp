// Table columns: title, width and data cell.
// A column always has a data cell: a plain text cell until another is set.
#include "toolkit/table_column.h"

namespace tk {

TableColumn::TableColumn(std::string identifier)
    : identifier_(std::move(identifier)), cell_(std::make_shared<Cell>()) {}

void TableColumn::setTitle(std::string title) { updateProperty(title_, std::move(title), "title"); }

void TableColumn::setWidth(double width) { updateProperty(width_, width, "width"); }

void TableColumn::setDataCell(std::shared_ptr<Cell> cell) {
    if (!cell) return;
    updateProperty(cell_, std::move(cell), "dataCell");
}

void TableColumn::setFont(Font font) { cell_->setFont(std::move(font)); }

}  // namespace tk
