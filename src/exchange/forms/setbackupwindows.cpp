#include "exchange/forms/controls.h"
#include "exchange/forms/setbackupwindows.h"

#include "common/messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace exchange::forms {

namespace {

FolderPicker &folderPicker()
{
    static FolderPicker p;
    return p;
}
FilePicker &filePicker()
{
    static FilePicker p;
    return p;
}

QLineEdit *locationBox(QWidget *parent, const char *name, const QString &tip)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setToolTip(tip);
    box->setAccessibleName(tip);
    box->setMinimumWidth(460);
    return box;
}

QString documents(const store::Session &session)
{
    return session.var("_mydocumentsfolder").toString();
}

} // namespace

void setPickers(FolderPicker folders, FilePicker files)
{
    folderPicker() = std::move(folders);
    filePicker() = std::move(files);
}

QString pickFolder(const QString &caption, const QString &text, const QString &start)
{
    if (folderPicker())
        return folderPicker()(caption, text, start);
    QFileDialog dialog(QApplication::activeWindow(), caption, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::LookIn, text);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                  : QString();
}

QString pickZip(const QString &text, const QString &start)
{
    if (filePicker())
        return filePicker()(text, start);
    QFileDialog dialog(QApplication::activeWindow(), text, start, "Zip files (*.zip)");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::Accept, "Select");
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                  : QString();
}

// ---------------------------------------------------------------- one appraisal

BackupAppraisalWindow::BackupAppraisalWindow(store::Session &session, const store::Places &places, QWidget *parent)
    : CatalogueDialog(parent), session_(session), logic_(session, places)
{
    setObjectName("backupappraisal");
    setWindowTitle("Backup Appraisal");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text("A backup is a way to copy the appraisal to a removable disk for safe keeping.", this));
    layout->addWidget(text("Click the Change Location button to select the removable disk you wish to backup the "
                           "appraisal.",
                           this));
    location_ = locationBox(this, "txtLocation", "This is the folder you have selected");
    location_->setText(logic_.location());
    layout->addWidget(location_);
    auto *change = button("cmdChangeLocation", "Change Location", this);
    layout->addWidget(change);
    auto *shared = new QCheckBox("Include glossary library,  document library, maker library, categories, "
                                 "subcategories, time and expense entries",
                                 this);
    shared->setObjectName("chkShared");
    layout->addWidget(shared);
    auto *sharedText = text("Including library files will also copy the shared files like category, subcategory, "
                            "expense and time entries to the backup  Pictures linked to  objects will also be copied "
                            "to the backup.",
                            this);
    layout->addWidget(sharedText);
    shared->setVisible(!session.multi);
    sharedText->setVisible(!session.multi);
    auto *images = new QCheckBox("Include images", this);
    images->setObjectName("chkImages");
    layout->addWidget(images);
    creating_ = text("Creating backup....", this);
    creating_->setVisible(false);
    layout->addWidget(creating_);
    const WorkButtons buttons = workButtons(layout, "cmdBackup", "Backup", this);
    backup_ = buttons.work;
    QPushButton *close = buttons.close;
    backup_->setEnabled(false);
    close->setToolTip("Click here to close this screen");
    connect(shared, &QCheckBox::toggled, this, [this](bool on) { logic_.includeShared = on; });
    connect(images, &QCheckBox::toggled, this, [this](bool on) { logic_.includeImages = on; });
    connect(change, &QPushButton::clicked, this, [this] { changeLocation(); });
    connect(backup_, &QPushButton::clicked, this, [this, change, shared, images, close] {
        creating_->setVisible(true);
        for (QWidget *w : std::initializer_list<QWidget *>{backup_, change, shared, images, close})
            w->setEnabled(false);
        backup();
    });
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    change->setFocus();
}

void BackupAppraisalWindow::changeLocation()
{
    attempt([this] {
        logic_.chooseLocation(
            pickFolder("Select disk to backup appraisal to", "Locate the disk to create the backup to", documents(session_)));
        location_->setText(logic_.location());
        backup_->setEnabled(logic_.canBackup());
    });
}

void BackupAppraisalWindow::backup()
{
    attempt([this] {
        logic_.backup();
        accept();
    });
}

// ---------------------------------------------------------------- restore

RestoreBackupWindow::RestoreBackupWindow(store::Session &session, const store::Places &places, QWidget *parent)
    : CatalogueDialog(parent), logic_(session, places)
{
    setObjectName("restorebackup");
    setWindowTitle("Restore Single  Appraisal from a Backup");
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *locateButton = button("cmdLocate", "Locate Backup Zip File", this);
    row->addWidget(locateButton);
    row->addWidget(text("<---Click here to locate the appraisal backup zip file", this));
    layout->addLayout(row);
    path_ = locationBox(this, "txtZipFile", "The backup zip file to restore");
    layout->addWidget(path_);
    restore_ = button("cmdRestore", "Restore Backup", this);
    restore_->setEnabled(false);
    layout->addWidget(restore_);
    layout->addWidget(text("This will restore the backup of the appraisal.  If the appraisal exists it will be "
                           "overwritten with the backup.  If the appraisal does not exist, it will be created and "
                           "restored.",
                           this));
    auto *close = button("cmdClose", "Close", this);
    layout->addWidget(close);
    logic_.pickPictureFolder = [] {
        return pickFolder("Select folder", "Locate or create the folder where you wish to place the images...", {});
    };
    connect(locateButton, &QPushButton::clicked, this, [this] { locate(); });
    connect(restore_, &QPushButton::clicked, this, [this, locateButton, close] {
        for (QWidget *w : std::initializer_list<QWidget *>{restore_, locateButton, close})
            w->setEnabled(false);
        restore();
    });
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    locateButton->setFocus();
}

void RestoreBackupWindow::locate()
{
    const QString chosen = pickZip("Locate the folder containing the backup zip file", {});
    if (chosen.isEmpty()) {
        common::status("No Backup Set Zip File Selected.... try again", 3000);
        return;
    }
    logic_.zip = chosen;
    path_->setText(QDir::toNativeSeparators(chosen));
    restore_->setEnabled(true);
}

void RestoreBackupWindow::restore()
{
    attempt([this] {
        logic_.restore();
        accept();
    });
}

// ---------------------------------------------------------------- every appraisal

BackupAllWindow::BackupAllWindow(store::Session &session, const store::Places &places, QWidget *parent)
    : CatalogueDialog(parent), session_(session), logic_(session, places)
{
    setObjectName("backupallappraisals");
    setWindowTitle("Backup All Appraisals");
    auto *layout = new QVBoxLayout(this);
    for (const char *line : {"This program will backup all appraisals to a removable disk for safe keeping.",
                             "Click the Change Location button to select the removable disk you wish to backup the "
                             "appraisal on.",
                             "This may take several minutes depending on how many appraisals you have.",
                             "This program will backup all appraisal data but not images.  Back them up separately."})
        layout->addWidget(text(line, this));
    location_ = locationBox(this, "txtLocation", "This is the folder you have selected");
    location_->setText(logic_.location());
    layout->addWidget(location_);
    creating_ = text("Creating backup....", this);
    creating_->setVisible(false);
    layout->addWidget(creating_);
    auto *buttons = new QHBoxLayout;
    auto *change = button("cmdChangeLocation", "Change Location", this);
    start_ = button("cmdStartBackup", "Start Backup", this);
    start_->setEnabled(false);
    auto *close = button("cmdClose", "Close", this);
    buttons->addWidget(change);
    buttons->addWidget(start_);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(change, &QPushButton::clicked, this, [this] { changeLocation(); });
    connect(start_, &QPushButton::clicked, this, [this, change, close] {
        creating_->setVisible(true);
        for (QWidget *w : std::initializer_list<QWidget *>{start_, change, close})
            w->setEnabled(false);
        backup();
    });
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    change->setFocus();
}

void BackupAllWindow::changeLocation()
{
    attempt([this] {
        logic_.chooseLocation(
            pickFolder("Select disk to backup appraisal to", "Locate the disk to create the backup to", documents(session_)));
        location_->setText(logic_.location());
        start_->setEnabled(logic_.canBackup());
    });
}

void BackupAllWindow::backup()
{
    attempt([this] {
        logic_.backup();
        accept();
    });
}

} // namespace exchange::forms
