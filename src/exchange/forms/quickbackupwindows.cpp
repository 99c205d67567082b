#include "exchange/forms/controls.h"
#include "exchange/forms/quickbackupwindows.h"

#include "exchange/quickbackup.h"
#include "store/forms/appraisaldialogs.h"
#include "store/opening.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace exchange::forms {

namespace {

QTableView *grid(QStandardItemModel *model, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName("grdBackups");
    view->setAccessibleName("Backups");
    view->setModel(model);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the buttons, as in any other window.
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setMinimumSize(420, 180);
    return view;
}

QStandardItemModel *gridModel(QObject *parent)
{
    auto *model = new QStandardItemModel(0, 3, parent);
    model->setHorizontalHeaderLabels({"Backup", "Date", "Time"});
    return model;
}

void addRow(QStandardItemModel *model, const QString &caption, const QString &date, const QString &time)
{
    model->appendRow({new QStandardItem(caption), new QStandardItem(date), new QStandardItem(time)});
}

void fillModel(QStandardItemModel *model, const std::vector<QuickBackupEntry> &entries)
{
    model->removeRows(0, model->rowCount());
    for (const QuickBackupEntry &e : entries)
        addRow(model, e.caption(), e.date, e.timeback);
}

void showFirstRow(QTableView *view)
{
    view->resizeColumnsToContents();
    view->horizontalHeader()->setStretchLastSection(true);
    if (view->model()->rowCount() > 0)
        view->selectRow(0);
}

int currentRow(QTableView *view)
{
    const QModelIndex at = view->currentIndex();
    return at.isValid() ? at.row() : -1;
}

} // namespace

// ---------------------------------------------------------------- restore lists

RestoreQuickBackupWindow::RestoreQuickBackupWindow(store::Session &session, const store::Places &places,
                                                   std::vector<QuickBackupEntry> entries, QWidget *parent)
    : CatalogueDialog(parent), session_(session), places_(places), entries_(std::move(entries))
{
    setObjectName("restorequickbackup");
    setWindowTitle("Select Backup to Restore");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text("Restoring a backup will overwrite all of the existing information about this appraisal "
                           "with the information at the time the backup was made.  Click on the backup you wish to "
                           "restore and click the Restore Selected Backup button.",
                           this));
    auto *model = gridModel(this);
    fillModel(model, entries_);
    grid_ = grid(model, this);
    layout->addWidget(grid_);
    auto *buttons = new QHBoxLayout;
    auto *restore = button("cmdRestore", "Restore Selected Backup", this);
    auto *close = button("cmdClose", "Close-Do Not Restore", this);
    buttons->addWidget(restore);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(restore, &QPushButton::clicked, this, [this] { restoreSelected(); });
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    showFirstRow(grid_);
    grid_->setFocus();
}

void RestoreQuickBackupWindow::restoreSelected()
{
    const int row = currentRow(grid_);
    if (row < 0 || row >= int(entries_.size()))
        return;
    attempt([this, row] {
        RestoreWindow confirm(session_, places_, entries_[size_t(row)].backup, this);
        confirm.exec();
        accept();
    });
}

RestoreWindow::RestoreWindow(store::Session &session, const store::Places &places, QString backup, QWidget *parent)
    : CatalogueDialog(parent), session_(session), places_(places), backup_(std::move(backup))
{
    setObjectName("restore");
    setWindowTitle("Restore backup for appraisal " + session.global);
    auto *layout = new QVBoxLayout(this);
    auto *about = text("This will restore the backup you selected made for the current appraisal and will overwrite "
                       "any information in the appraisal with the information in the backup.",
                       this);
    about->setMinimumWidth(380);
    layout->addWidget(about);
    auto *buttons = new QHBoxLayout;
    auto *yes = button("cmdYes", "Yes, I want to Restore", this);
    auto *no = button("cmdNo", "No-Cancel", this);
    buttons->addWidget(yes);
    buttons->addWidget(no);
    layout->addLayout(buttons);
    connect(yes, &QPushButton::clicked, this, [this, yes, no] {
        yes->setEnabled(false);
        no->setEnabled(false);
        attempt([this] {
            restoreQuickBackup(session_, places_, backup_);
            accept();
        });
    });
    connect(no, &QPushButton::clicked, this, [this] { reject(); });
    no->setFocus();
}

void RestoreWindow::reject()
{
    attempt([this] {
        store::reopen(session_, places_, false);
        QDialog::reject();
    });
}

// ---------------------------------------------------------------- another appraisal

QuickRestoreOtherWindow::QuickRestoreOtherWindow(store::Session &session, const store::Places &places, QWidget *parent)
    : CatalogueDialog(parent), session_(session), places_(places), appraisals_(appraisalsToRestore(session))
{
    setObjectName("quick_restore_other_appraisal");
    setWindowTitle("Select backup to restore");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text("Select appraisal to restore", this));
    layout->addWidget(text("Select the appraisal you wish to restore and click the Restore Selected  button to  "
                           "restore the selected appraisal.",
                           this));
    appraisal_ = store::forms::catalogueDropDown(appraisals_, this);
    appraisal_->setObjectName("cboAppraisal");
    appraisal_->setAccessibleName("Select appraisal to restore");
    layout->addWidget(appraisal_);
    layout->addWidget(text("Quick backups available to restore for the appraisal selected", this));
    model_ = gridModel(this);
    grid_ = grid(model_, this);
    layout->addWidget(grid_);
    auto *buttons = new QHBoxLayout;
    restore_ = button("cmdRestore", "Restore Selected Backup", this);
    auto *close = button("cmdClose", "Close-Do Not Restore", this);
    buttons->addWidget(restore_);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(appraisal_, &QComboBox::currentIndexChanged, this, [this] { chooseAppraisal(); });
    connect(restore_, &QPushButton::clicked, this, [this] { restoreSelected(); });
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    chooseAppraisal();
    appraisal_->setFocus();
}

void QuickRestoreOtherWindow::chooseAppraisal()
{
    const int at = appraisal_->currentIndex();
    entries_.clear();
    bool hasBackups = false;
    if (at >= 0 && at < int(appraisals_.size())) {
        const QString folder = catalogueFolder(session_, appraisals_[size_t(at)].name);
        hasBackups = !folder.isEmpty() && QFileInfo(quickBackupsFolder(folder)).isDir();
        if (hasBackups)
            entries_ = newestFirst(listQuickBackups(folder));
    }
    fillModel(model_, entries_);
    showFirstRow(grid_);
    restore_->setEnabled(hasBackups);
}

void QuickRestoreOtherWindow::restoreSelected()
{
    const int at = appraisal_->currentIndex();
    if (at < 0 || at >= int(appraisals_.size()))
        return;
    const int row = currentRow(grid_);
    const QString backup = row >= 0 && row < int(entries_.size()) ? entries_[size_t(row)].backup : QString();
    restore_->setEnabled(false);
    attempt([this, at, backup] {
        restoreOtherAppraisal(session_, places_, appraisals_[size_t(at)].name, backup);
        accept();
    });
}

// ---------------------------------------------------------------- delete

DeleteBackupWindow::DeleteBackupWindow(store::Session &session, QWidget *parent) : CatalogueDialog(parent), list_(session)
{
    setObjectName("deletebackup");
    setWindowTitle("Select Backup to Completely Delete");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text("Deleting a backup will remove it from your computer forever.  Click on the backup you wish "
                           "to delete and click the Delete Selected Backup button.",
                           this));
    model_ = gridModel(this);
    grid_ = grid(model_, this);
    layout->addWidget(grid_);
    auto *buttons = new QHBoxLayout;
    auto *remove = button("cmdDelete", "Delete Selected Backup", this);
    auto *close = button("cmdClose", "Close-Do Not Delete", this);
    buttons->addWidget(remove);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(remove, &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    fill();
    grid_->setFocus();
}

void DeleteBackupWindow::fill()
{
    rows_ = list_.rows();
    model_->removeRows(0, model_->rowCount());
    for (uint32_t r : rows_) {
        platform::dbf::Table &t = list_.table();
        addRow(model_, t.value(r, "backup").toString().left(14), t.value(r, "date").toString(),
               t.value(r, "timeback").toString());
    }
    showFirstRow(grid_);
}

void DeleteBackupWindow::deleteSelected()
{
    const int row = currentRow(grid_);
    const uint32_t recno = row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)] : 0;
    attempt([this, recno] {
        if (list_.remove(recno))
            fill();
    });
}

} // namespace exchange::forms
