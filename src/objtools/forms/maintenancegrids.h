#pragma once
// The raw maintenance grids of the Data Maintenance menu, "Delete Set
// Details" (`edit_set`) and "Edit Comparables" (`edit_comparables`): the rows
// of the open appraisal's table, edited in place and deleted without a
// question; and `browseguid`, the objects' numbers and identifiers.

#include "objtools/forms/areamodel.h"

#include <QDialog>

class QTableView;

namespace objtools::forms {

class MaintenanceGrid : public QDialog {
    Q_OBJECT
public:
    enum class Kind { SetDetails, Comparables };
    MaintenanceGrid(store::Rows &rows, Kind kind, QWidget *parent = nullptr);
    AreaModel *model() const { return model_; }

private:
    void deleteCurrent();
    store::Rows &rows_;
    QString alias_;
    AreaModel *model_ = nullptr;
    QTableView *grid_ = nullptr;
};

void edit_set(store::Rows &rows, QWidget *parent = nullptr);
void edit_comparables(store::Rows &rows, QWidget *parent = nullptr);

// `browseguid`: "Press ESC key to close", `id` and `guid` of every object, read-only.
void browseguid(store::Rows &rows, QWidget *parent = nullptr);

} // namespace objtools::forms
