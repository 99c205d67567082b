#pragma once
// The windows of the backup sets: one appraisal's backup, its restore, and
// the backup of every appraisal. The folder and file dialogs go through
// pickers a test can answer.

#include "exchange/setbackup.h"
#include "exchange/setrestore.h"
#include "store/forms/dialogs.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace exchange::forms {

// The folder dialog (caption, text, start folder); the file dialog of zip files.
using FolderPicker = std::function<QString(const QString &caption, const QString &text, const QString &start)>;
using FilePicker = std::function<QString(const QString &text, const QString &start)>;
void setPickers(FolderPicker folders, FilePicker files);
QString pickFolder(const QString &caption, const QString &text, const QString &start);
QString pickZip(const QString &text, const QString &start);

// "Backup Appraisal" (`backupappraisal`).
class BackupAppraisalWindow : public store::forms::CatalogueDialog {
public:
    BackupAppraisalWindow(store::Session &session, const store::Places &places, QWidget *parent = nullptr);

private:
    void changeLocation();
    void backup();

    store::Session &session_;
    BackupAppraisal logic_;
    QLineEdit *location_ = nullptr;
    QPushButton *backup_ = nullptr;
    QLabel *creating_ = nullptr;
};

// "Restore Single  Appraisal from a Backup" (`restorebackup`).
class RestoreBackupWindow : public store::forms::CatalogueDialog {
public:
    RestoreBackupWindow(store::Session &session, const store::Places &places, QWidget *parent = nullptr);

private:
    void locate();
    void restore();

    RestoreSet logic_;
    QLineEdit *path_ = nullptr;
    QPushButton *restore_ = nullptr;
};

// "Backup All Appraisals" (`backupallappraisals`).
class BackupAllWindow : public store::forms::CatalogueDialog {
public:
    BackupAllWindow(store::Session &session, const store::Places &places, QWidget *parent = nullptr);

private:
    void changeLocation();
    void backup();

    store::Session &session_;
    BackupAll logic_;
    QLineEdit *location_ = nullptr;
    QPushButton *start_ = nullptr;
    QLabel *creating_ = nullptr;
};

} // namespace exchange::forms
