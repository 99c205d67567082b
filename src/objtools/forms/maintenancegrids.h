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
    MaintenanceGrid(workspace::binding::Rows &rows, Kind kind, QWidget *parent = nullptr);
    AreaModel *model() const { return model_; }

private:
    void deleteCurrent();
    workspace::binding::Rows &rows_;
    QString alias_;
    AreaModel *model_ = nullptr;
    QTableView *grid_ = nullptr;
};

void edit_set(workspace::binding::Rows &rows, QWidget *parent = nullptr);
void edit_comparables(workspace::binding::Rows &rows, QWidget *parent = nullptr);

// `browseguid`: "Press ESC key to close", `id` and `guid` of every object, read-only.
void browseguid(workspace::binding::Rows &rows, QWidget *parent = nullptr);

} // namespace objtools::forms
