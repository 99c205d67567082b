#include "libraries/forms/makerwindows.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/forms/picturebox.h"
#include "binding/forms/viewers.h"
#include "binding/services.h"
#include "common/messages.h"
#include "images/forms/pickers.h"
#include "images/pictures.h"
#include "libraries/forms/gridwindow.h"
#include "libraries/makers.h"
#include "objtools/forms/areamodel.h"
#include "platform/os/files.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace libraries::forms {

using objtools::forms::textColumn;
using workspace::binding::handled;

namespace {

const QString kLibrary = QStringLiteral("makerlib");
const QString kEntries = QStringLiteral("maker");
constexpr int kNoticeMs = 1000;
constexpr int kAddedMs = 2000;

struct MakerBoxes {
    QLineEdit *term;
    std::vector<QWidget *> boxes;
    QGridLayout *layout;
};

// Name, dates and biography, always enabled, written as they are typed.
MakerBoxes makerBoxes(store::Rows &rows, const QString &alias, const QString &termCaption, bool tips, QWidget *parent)
{
    auto *grid = new QGridLayout;
    auto *term = workspace::forms::lineEdit(QStringLiteral("txtTerm"),
                                            tips ? QStringLiteral("Enter the artist or maker name") : QString(), parent);
    workspace::binding::bindText(rows, term, alias, "term");
    auto *date = workspace::forms::lineEdit(
        QStringLiteral("txtDate"), tips ? QStringLiteral("Enter the dates of this maker / artist") : QString(), parent);
    workspace::binding::bindText(rows, date, alias, "date");
    auto *bio = workspace::forms::memoBox(QStringLiteral("edtDefine"),
                                         tips ? QStringLiteral("Enter the artist / maker bio") : QString(), parent);
    workspace::binding::bindMemo(rows, bio, alias, "define");
    grid->addWidget(captionFor(termCaption, term, parent), 0, 0);
    grid->addWidget(term, 0, 1);
    grid->addWidget(captionFor(QStringLiteral("Dates"), date, parent), 1, 0);
    grid->addWidget(date, 1, 1);
    grid->addWidget(captionFor(QStringLiteral("Bio"), bio, parent), 2, 0, Qt::AlignTop);
    grid->addWidget(bio, 2, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    return {term, {term, date, bio}, grid};
}

std::vector<ButtonSpec> makerButtons(bool tips)
{
    auto tip = [tips](const char *text) { return tips ? QString::fromUtf8(text) : QString(); };
    return {
        {Button::First, "cmdFirst", QStringLiteral("First"), tip("Click here to go to the first artist / maker")},
        {Button::Previous, "cmdPrevious", QStringLiteral("Previous"), tip("Click here to go to the previous artist / maker")},
        {Button::Next, "cmdNext", QStringLiteral("Next"), tip("Click here to go to the next artist / maker")},
        {Button::Last, "cmdLast", QStringLiteral("Last"), tip("Click here to go to the last artist / maker")},
        {Button::AddNew, "cmdAddNew", QStringLiteral("Add New"), tip("Click here to add a new artist / maker")},
        {Button::Close, "cmdClose", QStringLiteral("Close"), tip("Click here to close this screen")},
        {Button::Save, "cmdSave", QStringLiteral("Save"), tip("Click here to save this save")},
        {Button::Delete, "cmdDelete", QStringLiteral("Delete"), tip("Click here to delete this artist / maker")},
        {Button::Edit, "cmdEdit", QStringLiteral("Edit"), tip("Click here to edit this artist / maker")},
        {Button::Browse, "cmdBrowse", QStringLiteral("Browse"), tip("Click here to browse a list of artist / makers")},
    };
}

void makerGrid(store::Rows &rows, const QString &name, const QString &alias, QWidget *parent)
{
    GridWindow window(rows, name, QStringLiteral("Browse Artist/Makers"), alias,
                      {textColumn(QStringLiteral("Artist/Maker"), "term", 0, true),
                       textColumn(QStringLiteral("Definition"), "define", 100)},
                      parent);
    window.exec();
}

} // namespace

// ---------------------------------------------------------------- library

MakerLibraryWindow::MakerLibraryWindow(store::Rows &rows, const store::Places &places, QWidget *parent)
    : RecordWindow(rows, makerLibraryBook(), true, parent), places_(places)
{
    setObjectName(QStringLiteral("maker_library"));
    setWindowTitle(QStringLiteral("Artist/Maker Library "));
    setModal(true);
    resize(1000, 620);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(workspace::forms::note(
        QStringLiteral("Use this form to add or modify a artist/maker entry fin the Artist/Maker Library."), this));
    auto *columns = new QHBoxLayout;
    outer->addLayout(columns, 1);
    MakerBoxes boxes = makerBoxes(rows, kLibrary, QStringLiteral("Artist/Maker Name"), true, this);
    term_ = boxes.term;
    for (QWidget *box : boxes.boxes)
        entryOnly(box);
    columns->addLayout(boxes.layout, 3);

    auto *side = new QVBoxLayout;
    picture_ = new images::forms::PictureBox(this);
    picture_->setObjectName(QStringLiteral("imgMaker"));
    picture_->setToolTip(QStringLiteral("Click to view image in larger window"));
    picture_->setAccessibleName(picture_->toolTip());
    picture_->setMinimumSize(240, 200);
    side->addWidget(picture_, 1);
    path_ = workspace::forms::lineEdit(
        QStringLiteral("txtImagePath"),
        QStringLiteral("This is the location of the image, if one is attached.  This is read only."), this);
    path_->setReadOnly(true);
    path_->setAccessibleName(QStringLiteral("Picture location"));
    side->addWidget(path_);
    missing_ = workspace::forms::note(QStringLiteral("There is an image linked but the image file cannot be found on your "
                                                     "system.  Delete the image and re-link to correct."),
                                      this);
    missing_->setObjectName(QStringLiteral("lblMissing"));
    missing_->hide();
    side->addWidget(missing_);
    addPicture_ = workspace::forms::pictureButton(QStringLiteral("cmdAddPicture3"), QStringLiteral("plus.bmp"),
                                                  QStyle::SP_FileDialogNewFolder,
                                                  QStringLiteral("Click here to add an image to this artist/maker"), this);
    addPicture_->setAccessibleName(addPicture_->toolTip());
    deletePicture_ = workspace::forms::pictureButton(QStringLiteral("cmdDeletePicture3"), QStringLiteral("xsign.bmp"),
                                                     QStyle::SP_DialogDiscardButton,
                                                     QStringLiteral("Click here to delete this image"), this);
    deletePicture_->setAccessibleName(deletePicture_->toolTip());
    auto *pictureButtons = new QHBoxLayout;
    pictureButtons->addWidget(addPicture_);
    pictureButtons->addWidget(deletePicture_);
    pictureButtons->addStretch(1);
    side->addLayout(pictureButtons);
    columns->addLayout(side, 2);

    outer->addLayout(buttonRow(makerButtons(true)));
    connect(picture_, &images::forms::PictureBox::clicked, this,
            [this] { handled(picture_, QStringLiteral("Click"), [this] { view(); }); });
    connect(picture_, &images::forms::PictureBox::dropped, this, [this](const QStringList &files) {
        handled(picture_, QStringLiteral("DragDrop"), [this, files] { dropped(files); });
    });
    connect(addPicture_, &QPushButton::clicked, this,
            [this] { handled(addPicture_, QStringLiteral("Click"), [this] { addPicture(); }); });
    connect(deletePicture_, &QPushButton::clicked, this,
            [this] { handled(deletePicture_, QStringLiteral("Click"), [this] { removePicture(); }); });
    setEntryBox(term_);
    setDeleteQuestion({QStringLiteral("delconfirmmakerlib"), QStringLiteral("Delete Artist/Maker Entry Confirmation"),
                       QStringLiteral("Are you sure you want to delete this Artist/Maker entry?"),
                       QStringLiteral("Artist/Maker Entry Deleted")});
    refreshStates();
    refreshImages();
}

void MakerLibraryWindow::modeChanged()
{
    // A picture belongs to an entry: with none shown there is nothing to add it to.
    const bool entry = book().hasEntry();
    addPicture_->setEnabled(entry);
    deletePicture_->setEnabled(entry);
}

void MakerLibraryWindow::afterAction(Button b)
{
    if (b != Button::Close)
        refreshImages();
}

void MakerLibraryWindow::refreshImages()
{
    const MakerPicture p = makerPicture(rows().value(kLibrary, "image").toString());
    rows().session().setVar(QStringLiteral("_m1"), p.path);
    picture_->showFile(QString());
    switch (p.show) {
    case MakerPicture::Show::Placeholder:
        picture_->showFile(workspace::objects::placeholderPicture(rows().session()));
        missing_->hide();
        path_->clear();
        break;
    case MakerPicture::Show::Picture:
        picture_->showFile(platform::os::resolveCaseInsensitive(p.path));
        missing_->hide();
        path_->setText(p.path);
        break;
    case MakerPicture::Show::Missing:
        missing_->show();
        path_->setText(p.path);
        break;
    }
    path_->setCursorPosition(0);
}

void MakerLibraryWindow::addPicture()
{
    if (!book().hasEntry())
        return;
    commitFocused(this);
    const QString chosen = images::forms::choosePicture(this, makerPictureFolder(rows().session(), places_),
                                                        QStringLiteral("Please Select Artist/Maker Picture"),
                                                        QStringLiteral("Attach Picture"));
    if (chosen.isEmpty())
        common::status(QStringLiteral("Image Add Cancelled...."), kNoticeMs);
    else
        rows().write(kLibrary, "image", chosen);
    refreshImages();
}

void MakerLibraryWindow::removePicture()
{
    rows().write(kLibrary, "image", QString());
    refreshImages();
}

void MakerLibraryWindow::dropped(const QStringList &files)
{
    const QString file = droppedPicture(files);
    if (file.isEmpty() || !book().hasEntry())
        return;
    rows().write(kLibrary, "image", file);
    refreshImages();
}

void MakerLibraryWindow::view()
{
    const QString path = rows().value(kLibrary, "image").toString().trimmed();
    if (path.isEmpty()) {
        common::warning(QStringLiteral("No image to view"), noImageText(rows().session()));
        return;
    }
    // The viewer only reads the file as a picture; nothing else is done with the path.
    images::forms::showpict(platform::os::resolveCaseInsensitive(path), this);
}

void MakerLibraryWindow::confirmDelete()
{
    RecordWindow::confirmDelete();
    // Whatever the answer, the library shows its first entry.
    book().first();
}

void MakerLibraryWindow::browse()
{
    book().first();
    gridform8(rows(), this);
    term_->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- the appraisal's entries

MakerMaintWindow::MakerMaintWindow(store::Rows &rows, QWidget *parent)
    : RecordWindow(rows, makerEntryBook(), true, parent)
{
    setObjectName(QStringLiteral("makermaint"));
    setWindowTitle(QStringLiteral("Add Artist/Maker Entry to this Appraisal"));
    setModal(true);
    resize(820, 560);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(workspace::forms::note(QStringLiteral("Use this form to add or modify a artist/maker entry for this "
                                                           "appraisal after creating the report section."),
                                            this));
    outer->addWidget(workspace::forms::note(QStringLiteral("Note:  This adds a artist/maker entry to this appraisal only "
                                                           "unless you check the Add to Library checkbox.  "),
                                            this));
    MakerBoxes boxes = makerBoxes(rows, kEntries, QStringLiteral("Artist/Maker"), false, this);
    term_ = boxes.term;
    for (QWidget *box : boxes.boxes)
        entryOnly(box);
    outer->addLayout(boxes.layout, 1);
    addToLibrary_ = workspace::forms::checkBox(
        QStringLiteral("chkAddToLibrary"),
        QStringLiteral("Check here if you wish to add this new maker to the Artist/Maker Library"), QString(), this);
    manual_ = workspace::forms::checkBox(
        QStringLiteral("chkManual"),
        QStringLiteral("Manually Added (manual entries are preserved when glossary is built)"), QString(), this);
    workspace::binding::bindCheck(rows, manual_, kEntries, "manual");
    outer->addWidget(addToLibrary_);
    outer->addWidget(manual_);
    outer->addLayout(buttonRow(makerButtons(false)));
    setEntryBox(term_);
    setDeleteQuestion({QStringLiteral("delconfirmmaker"), QStringLiteral("Delete Artist/Maker Entry Confirmation"),
                       QStringLiteral("Are you sure you want to delete this Artist/Maker entry?"),
                       QStringLiteral("Artist/Maker Entry Deleted")});
    refreshStates();
}

void MakerMaintWindow::modeChanged()
{
    const bool editing = book().editing();
    manual_->setEnabled(editing);
    addToLibrary_->setEnabled(editing && added_);
    if (!editing) {
        added_ = false;
        addToLibrary_->setChecked(false);
    }
}

void MakerMaintWindow::afterAddNew()
{
    added_ = true;
}

void MakerMaintWindow::saving()
{
    if (!addToLibrary_->isChecked())
        return;
    addMakerToLibrary(rows().session());
    common::status(QStringLiteral("Artist/Maker entry added to the Artist/Maker library....."), kAddedMs);
}

void MakerMaintWindow::browse()
{
    book().first();
    gridform7(rows(), this);
    term_->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- grids

void gridform7(store::Rows &rows, QWidget *parent)
{
    makerGrid(rows, QStringLiteral("gridform7"), kEntries, parent);
}

void gridform8(store::Rows &rows, QWidget *parent)
{
    makerGrid(rows, QStringLiteral("gridform8"), kLibrary, parent);
}

} // namespace libraries::forms
