#include "images/forms/linkwindows.h"

#include "binding/forms/controls.h"
#include "binding/services.h"
#include "common/messages.h"
#include "images/forms/pickers.h"
#include "images/pictures.h"
#include "images/relinking.h"
#include "platform/report/callbacks.h"
#include "platform/report/listener.h"
#include "shell/errorhandler.h"
#include "shell/helpers/forms/helptopic.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

static void initImageReports()
{
    Q_INIT_RESOURCE(imagesreports);
}

namespace images::forms {

using workspace::forms::button;
using workspace::forms::note;

namespace {

constexpr int kTroubleshootTopic = 5900;

// A read-only box for a chosen folder, with its caption as its buddy.
QLineEdit *folderBox(const QString &name, const QString &caption, QGridLayout *grid, int row, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(60, 'M')) / 2);
    label->setBuddy(box);
    box->setAccessibleName(caption);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

// Progress of a walk over many pictures; shown once the walk takes a moment.
class Walk {
public:
    Walk(const QString &what, QWidget *parent) : dialog_(what, QString(), 0, 1, parent)
    {
        dialog_.setObjectName(QStringLiteral("dlgProgress"));
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setCancelButton(nullptr);
        dialog_.setMinimumDuration(500);
    }
    Progress progress()
    {
        return [this](int done, int total) {
            dialog_.setMaximum(std::max(total, 1));
            dialog_.setValue(std::min(done, std::max(total, 1)));
        };
    }

private:
    QProgressDialog dialog_;
};

} // namespace

QString imagesLayout(const QString &name)
{
    initImageReports();
    return QStringLiteral(":/images/reports/%1.tvl").arg(name);
}

QString folderErrorLayout()
{
    return imagesLayout(QStringLiteral("foldererror"));
}

// ---------------------------------------------------------------- the frame

ToolWindow::ToolWindow(const QString &name, const QString &title, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(name);
    setWindowTitle(title);
    setModal(true);
    closeButton_ = button(QStringLiteral("cmdClose"), QStringLiteral("Close"), QString(), this);
    closeButton_->setAutoDefault(false);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
}

void ToolWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (closeButton_->isEnabled())
            closeButton_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ToolWindow::reject()
{
    // Only "Close" ends the window, and not while it is disabled (a walk runs).
    if (closeButton_->isEnabled())
        QDialog::reject();
}

void ToolWindow::act(const char *control, const std::function<void()> &handler)
{
    shell::runAction(objectName(), QString::fromLatin1(control) + QStringLiteral(".Click"), handler);
}

// ---------------------------------------------------------------- copy images

CopyImagesWindow::CopyImagesWindow(store::Rows &rows, QWidget *parent)
    : ToolWindow(QStringLiteral("copyimages"), QStringLiteral("Copy  Images to Another folder"), parent), rows_(rows)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note(QStringLiteral("This feature will copy all the images for every object in this appraisal "
                                          "from the folder they are in to a new folder you specify."),
                           this));
    layout->addWidget(note(QStringLiteral("This will copy only.  The original images will not be deleted.  Once you "
                                          "hve confirmed the copy is complete, then you can delete the images from "
                                          "the original location."),
                           this));
    auto *grid = new QGridLayout;
    folder_ = folderBox(QStringLiteral("txtFolder"), QStringLiteral("New Folder Selected"), grid, 0, this);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    QPushButton *select = button(QStringLiteral("cmdSelect"), QStringLiteral("Select new folder"), QString(), this);
    copy_ = button(QStringLiteral("cmdCopy"), QStringLiteral("Copy Images"), QString(), this);
    copy_->setEnabled(false);
    buttons->addWidget(select);
    buttons->addWidget(copy_);
    buttons->addStretch();
    buttons->addWidget(closeButton_);
    layout->addLayout(buttons);
    connect(select, &QPushButton::clicked, this, [this] { act("cmdSelect", [this] { choose(); }); });
    connect(copy_, &QPushButton::clicked, this, [this] { act("cmdCopy", [this] { copy(); }); });
}

void CopyImagesWindow::choose()
{
    const QString folder = workspace::binding::pickFolder(this, QStringLiteral("Select Target Image Folder"), {});
    folder_->setText(folder.isEmpty() ? QString() : linkFolder(folder));
    copy_->setEnabled(!folder.isEmpty());
}

void CopyImagesWindow::copy()
{
    {
        Walk walk(QStringLiteral("Copying images....."), this);
        copyImages(rows_.session(), folder_->text(), walk.progress());
    }
    rows_.goTop(QStringLiteral("object"));
    rows_.refreshAll();
    accept();
}

// ---------------------------------------------------------------- relink

RelinkWindow::RelinkWindow(store::Rows &rows, QWidget *parent)
    : ToolWindow(QStringLiteral("changeimagespath"), QStringLiteral("Relink Images"), parent), rows_(rows)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note(QStringLiteral("Use this when you have manually moved the images to a new folder and wish "
                                          "to relink them.  This works for Object, Comparable, More, and Addendum "
                                          "images."),
                           this));
    layout->addWidget(note(QStringLiteral("This does not move or copy the images.  Please move or copy the images to "
                                          "the new folder before running this program."),
                           this));
    QLabel *backup = note(QStringLiteral("It is strongly suggested to make a quick backup before running this program!"),
                          this);
    backup->setObjectName(QStringLiteral("lblBackup"));
    layout->addWidget(backup);
    auto *grid = new QGridLayout;
    folder_ = folderBox(QStringLiteral("txtFolder"), QStringLiteral("New Folder Selected"), grid, 0, this);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    select_ = button(QStringLiteral("cmdSelect"), QStringLiteral("Select new folder"), QString(), this);
    go_ = button(QStringLiteral("cmdGo"), QStringLiteral("Go"), QString(), this);
    go_->setEnabled(false);
    buttons->addWidget(select_);
    buttons->addWidget(go_);
    buttons->addStretch();
    buttons->addWidget(closeButton_);
    layout->addLayout(buttons);
    connect(select_, &QPushButton::clicked, this, [this] { act("cmdSelect", [this] { choose(); }); });
    connect(go_, &QPushButton::clicked, this, [this] { act("cmdGo", [this] { go(); }); });
}

void RelinkWindow::choose()
{
    const QString folder =
        workspace::binding::pickFolder(this, QStringLiteral("Select Folder where images for this appraisal are stored"), {});
    folder_->setText(folder.isEmpty() ? QString() : linkFolder(folder));
    go_->setEnabled(!folder.isEmpty());
    if (folder.isEmpty())
        select_->setFocus();
    else
        go_->setFocus();
}

void RelinkWindow::go()
{
    for (QPushButton *b : {select_, go_, closeButton_})
        b->setEnabled(false);
    store::Session &session = rows_.session();
    std::vector<Unmended> unmended;
    {
        Walk walk(QStringLiteral("Relinking images....."), this);
        unmended = relinkImages(session, folder_->text(), walk.progress());
    }
    buildFolderchange(session, unmended);
    rows_.refreshAll();
    try {
        if (!unmended.empty() &&
            common::ask(QStringLiteral("View Report"),
                        QStringLiteral("Some images were not relinked. Do you wish to preview a report of these?")) ==
                common::Answer::Yes) {
            platform::report::Listener listener(platform::report::Listener::Mode::Preview, session,
                                                platform::report::callbacks());
            listener.queue(folderErrorLayout(), QStringLiteral("TO PRINTER PROMPT"));
            listener.run();
        }
    } catch (...) {
        session.close(QStringLiteral("folderchange"));
        closeButton_->setEnabled(true);
        throw;
    }
    common::status(QStringLiteral("Relinking of all images complete....."), 1000);
    session.close(QStringLiteral("folderchange"));
    rows_.goTop(QStringLiteral("object"));
    closeButton_->setEnabled(true);
    accept();
}

// ---------------------------------------------------------------- copy a folder

CopyFolderWindow::CopyFolderWindow(QWidget *parent)
    : ToolWindow(QStringLiteral("copyfiles"), QStringLiteral("Copy folders "), parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        note(QStringLiteral("This feature will copy all the files in the source folder to the target folder."), this));
    auto *grid = new QGridLayout;
    selectSource_ = button(QStringLiteral("cmdSource"), QStringLiteral("Select source folder"), QString(), this);
    selectTarget_ = button(QStringLiteral("cmdTarget"), QStringLiteral("Select target folder"), QString(), this);
    source_ = new QLineEdit(this);
    source_->setObjectName(QStringLiteral("txtSource"));
    target_ = new QLineEdit(this);
    target_->setObjectName(QStringLiteral("txtTarget"));
    for (QLineEdit *box : {source_, target_}) {
        box->setReadOnly(true);
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(30, 'M')));
    }
    source_->setAccessibleName(QStringLiteral("Source folder"));
    target_->setAccessibleName(QStringLiteral("Target folder"));
    grid->addWidget(selectSource_, 0, 0);
    grid->addWidget(source_, 0, 1);
    grid->addWidget(selectTarget_, 1, 0);
    grid->addWidget(target_, 1, 1);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    copy_ = button(QStringLiteral("cmdCopy"), QStringLiteral("Copy Folder"), QString(), this);
    copy_->setEnabled(false);
    buttons->addWidget(copy_);
    buttons->addStretch();
    buttons->addWidget(closeButton_);
    layout->addLayout(buttons);
    connect(selectSource_, &QPushButton::clicked, this,
            [this] { act("cmdSource", [this] { choose(source_, QStringLiteral("Select Source Folder")); }); });
    connect(selectTarget_, &QPushButton::clicked, this,
            [this] { act("cmdTarget", [this] { choose(target_, QStringLiteral("Select Target Image Folder")); }); });
    connect(copy_, &QPushButton::clicked, this, [this] { act("cmdCopy", [this] { copy(); }); });
}

void CopyFolderWindow::choose(QLineEdit *box, const QString &title)
{
    QString folder = QDir::toNativeSeparators(workspace::binding::pickFolder(this, title, {}));
    // The browser's folder without its closing separator (a root keeps its own).
    if (folder.size() > 1 && folder.endsWith(QDir::separator()))
        folder.chop(1);
    box->setText(folder);
    copy_->setEnabled(!source_->text().isEmpty() && !target_->text().isEmpty());
}

void CopyFolderWindow::copy()
{
    for (QPushButton *b : {selectSource_, selectTarget_, copy_, closeButton_})
        b->setEnabled(false);
    FolderCopy done;
    {
        Walk walk(QStringLiteral("Copying files....."), this);
        done = copyFolder(source_->text(), target_->text(), walk.progress());
    }
    closeButton_->setEnabled(true);
    if (done.refused) {
        // Nothing was copied: the user may choose other folders.
        for (QPushButton *b : {selectSource_, selectTarget_, copy_})
            b->setEnabled(true);
        return;
    }
    accept();
}

// ---------------------------------------------------------------- image links

ImageLinksWindow::ImageLinksWindow(store::Rows &rows, QWidget *parent)
    : ToolWindow(QStringLiteral("imagelinksall"), QStringLiteral("Image Links"), parent), rows_(rows)
{
    new shell::helpers::forms::HelpTopic(rows.session(), this, kTroubleshootTopic);
    auto *layout = new QVBoxLayout(this);
    auto *help = new workspace::forms::LinkLabel(QStringLiteral("lblTroubleshoot"),
                                                 QStringLiteral("How do I troubleshoot image problems?"), this);
    help->setEnabled(workspace::binding::helpAvailable());
    connect(help, &workspace::forms::LinkLabel::clicked, this, [this] {
        act("lblTroubleshoot", [this] { shell::helpers::forms::openHelp(rows_.session(), kTroubleshootTopic); });
    });
    layout->addWidget(help);
    layout->addWidget(note(QStringLiteral("If \"File not found\" appears in any of the status buttons to the right of "
                                          "the link, click the button to fix the image link."),
                           this));
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Status"), this), 0, 2);
    const int statusWidth = fontMetrics().horizontalAdvance(QStringLiteral("File Not Found")) + 32;
    for (int slot = 1; slot <= 6; ++slot) {
        auto *label = new QLabel(QStringLiteral("Image %1:").arg(slot), this);
        QLineEdit *path = new QLineEdit(this);
        path->setObjectName(QStringLiteral("txtImage%1").arg(slot));
        path->setReadOnly(true);
        path->setMinimumWidth(path->fontMetrics().horizontalAdvance(QString(50, 'x')));
        path->setAccessibleName(label->text());
        label->setBuddy(path);
        QPushButton *status = button(QStringLiteral("cmdStatus%1").arg(slot), QString(), QString(), this);
        status->setMinimumWidth(statusWidth);
        status->setAutoDefault(false);
        connect(status, &QPushButton::clicked, this, [this, slot] {
            act(qPrintable(QStringLiteral("cmdStatus%1").arg(slot)), [this, slot] { statusClicked(slot); });
        });
        paths_[size_t(slot - 1)] = path;
        status_[size_t(slot - 1)] = status;
        grid->addWidget(label, slot, 0);
        grid->addWidget(path, slot, 1);
        grid->addWidget(status, slot, 2);
        showStatus(slot);
    }
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton_);
    layout->addLayout(buttons);
}

void ImageLinksWindow::showStatus(int slot)
{
    store::Session &session = rows_.session();
    QLineEdit *path = paths_[size_t(slot - 1)];
    QPushButton *status = status_[size_t(slot - 1)];
    path->setText(rows_.value(QStringLiteral("object"), workspace::objects::slotField(slot)).toString().trimmed());
    path->setCursorPosition(0);
    const LinkStatus link = linkStatus(session, slot);
    status->setVisible(link != LinkStatus::Empty);
    const bool ok = link == LinkStatus::Ok;
    status->setText(ok ? QStringLiteral("File OK") : QStringLiteral("File Not Found"));
    status->setAccessibleName(QStringLiteral("Image %1: ").arg(slot) + status->text());
    QPalette colours = status->palette();
    colours.setColor(QPalette::ButtonText, ok ? QColor(Qt::black) : QColor(255, 0, 0));
    status->setPalette(colours);
    status->setProperty("colour", ok ? QStringLiteral("black") : QStringLiteral("red"));
}

void ImageLinksWindow::statusClicked(int slot)
{
    if (linkStatus(rows_.session(), slot) != LinkStatus::NotFound)
        return;
    add_pict(rows_, slot, this);
    showStatus(slot);
}

} // namespace images::forms
