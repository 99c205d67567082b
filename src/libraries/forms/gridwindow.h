#pragma once
// The browse grids of the record windows (`gridform4` ... `gridform9`): a
// small modal window with one grid over the record window's table and
// "Close" (also Escape). It opens on the first row; the row the user stands
// on when it closes is the record window's current row, since the grid moves
// the same work area.

#include "objtools/forms/areamodel.h"

#include <QDialog>

class QTableView;
class QVBoxLayout;

namespace libraries::forms {

class GridWindow : public QDialog {
    Q_OBJECT
public:
    GridWindow(store::Rows &rows, const QString &name, const QString &caption, const QString &alias,
               std::vector<objtools::forms::GridColumn> columns, QWidget *parent);

    QTableView *grid() const { return grid_; }
    objtools::forms::AreaModel *model() const { return model_; }
    // Room under the grid for what a grid shows beside it.
    QVBoxLayout *below() const { return below_; }

private:
    QTableView *grid_ = nullptr;
    objtools::forms::AreaModel *model_ = nullptr;
    QVBoxLayout *below_ = nullptr;
};

} // namespace libraries::forms
