#pragma once
// Appraisal Maintenance, the copy of the open appraisal to a new one, and the
// repair window of the open appraisal.

#include "store/copying.h"
#include "store/forms/dialogs.h"
#include "store/maintenance.h"

#include <QAbstractTableModel>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace store::forms {

// The catalogue rows of Appraisal Maintenance as the grid `Grid1` shows them.
class MaintenanceModel : public QAbstractTableModel {
public:
    MaintenanceModel(Maintenance &maintenance, QObject *parent);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void rowChanged(int row);

private:
    Maintenance &m_;
};

// `frmAppraisalMaintenance`, "Appraisal Maintenance".
class AppraisalMaintenanceWindow : public CatalogueDialog {
public:
    explicit AppraisalMaintenanceWindow(Session &session, QWidget *parent = nullptr);
    void reject() override; // "Save & Close" and the Escape key

private:
    void display(bool fromNavigation);
    void storeDescription();
    void setEditing(bool on);

    Maintenance logic_;
    MaintenanceModel *model_;
    QLineEdit *text2_;
    QLineEdit *text1_;
    QCheckBox *check1_;
    QCheckBox *check2_;
    QCheckBox *check3_;
    QPushButton *command1_;
    QPushButton *command2_;
    QPushButton *command3_;
    QPushButton *command4_;
    QPushButton *command5_;
    QTableView *grid1_;
    bool showing_ = false;
};

// `frmCopyAppraisalToNew`, "Copy this appraisal to a new appraisal".
class CopyAppraisalDialog : public CatalogueDialog {
public:
    CopyAppraisalDialog(Session &session, const Places &places, QWidget *parent = nullptr);
    void reject() override; // "Cancel" and the Escape key

private:
    void copy();

    CopyAppraisal logic_;
    QLineEdit *txtDatabase3_;
    QLineEdit *txtDescript4_;
    QCheckBox *check1_;
};

// `frmRepairCurrentAppraisal`, "Repair Current Appraisal".
class RepairWindow : public CatalogueDialog {
public:
    RepairWindow(Session &session, const Places &places, QWidget *parent = nullptr);
};

} // namespace store::forms
