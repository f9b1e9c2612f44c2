// Table columns: an identifier, a title, a width and the data cell that draws the column's rows.
// Columns are found by identifier; their cell's font is the column's font.
#pragma once

#include <memory>
#include <string>

#include "toolkit/cell.h"
#include "toolkit/font.h"
#include "toolkit/object.h"

namespace tk {

class TableColumn : public Object {
public:
    explicit TableColumn(std::string identifier);

    std::string className() const override { return "TableColumn"; }

    const std::string& identifier() const { return identifier_; }
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    double width() const { return width_; }
    void setWidth(double width);
    // The column's cell; a column always has one (a plain text cell unless another is set).
    Cell* dataCell() const { return cell_.get(); }
    void setDataCell(std::shared_ptr<Cell> cell);
    // The data cell's font.
    const Font& font() const { return cell_->font(); }
    void setFont(Font font);

private:
    std::string identifier_;
    std::string title_;
    double width_ = 100;
    std::shared_ptr<Cell> cell_;
};

}  // namespace tk
