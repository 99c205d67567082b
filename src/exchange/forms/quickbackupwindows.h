#pragma once
// The windows of the quick backups: the two restore lists, the restore
// confirmation and the delete list. They bind their controls to the logic of
// quickrestore.h and hold nothing of their own.

#include "exchange/quickrestore.h"
#include "store/forms/dialogs.h"

#include <QPointer>

class QComboBox;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace exchange::forms {

// "Select Backup to Restore" (`restorequickbackup`): the open appraisal's
// quick backups, newest first.
class RestoreQuickBackupWindow : public store::forms::CatalogueDialog {
public:
    RestoreQuickBackupWindow(store::Session &session, const store::Places &places,
                             std::vector<QuickBackupEntry> entries, QWidget *parent = nullptr);

private:
    void restoreSelected();

    store::Session &session_;
    const store::Places &places_;
    std::vector<QuickBackupEntry> entries_;
    QTableView *grid_ = nullptr;
};

// "Restore backup for appraisal <name>" (`restore`).
class RestoreWindow : public store::forms::CatalogueDialog {
public:
    RestoreWindow(store::Session &session, const store::Places &places, QString backup, QWidget *parent = nullptr);
    void reject() override;

private:
    store::Session &session_;
    const store::Places &places_;
    QString backup_;
};

// "Select backup to restore" (`quick_restore_other_appraisal`).
class QuickRestoreOtherWindow : public store::forms::CatalogueDialog {
public:
    QuickRestoreOtherWindow(store::Session &session, const store::Places &places, QWidget *parent = nullptr);

private:
    void chooseAppraisal();
    void restoreSelected();

    store::Session &session_;
    const store::Places &places_;
    std::vector<store::CatalogueRow> appraisals_;
    std::vector<QuickBackupEntry> entries_;
    QComboBox *appraisal_ = nullptr;
    QTableView *grid_ = nullptr;
    QStandardItemModel *model_ = nullptr;
    QPushButton *restore_ = nullptr;
};

// "Select Backup to Completely Delete" (`deletebackup`).
class DeleteBackupWindow : public store::forms::CatalogueDialog {
public:
    explicit DeleteBackupWindow(store::Session &session, QWidget *parent = nullptr);

private:
    void fill();
    void deleteSelected();

    DeleteList list_;
    std::vector<uint32_t> rows_;
    QTableView *grid_ = nullptr;
    QStandardItemModel *model_ = nullptr;
};

} // namespace exchange::forms
