#include "images/forms/appraisaldialogs.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/forms/picturebox.h"
#include "binding/services.h"
#include "binding/variables.h"
#include "common/clock.h"
#include "common/messages.h"
#include "images/appraisalpictures.h"
#include "images/forms/pickers.h"
#include "images/picking.h"
#include "objtools/arearows.h"
#include "objtools/forms/areamodel.h"
#include "objtools/forms/delconfirm.h"
#include "platform/os/files.h"
#include "platform/report/callbacks.h"
#include "platform/report/listener.h"
#include "shell/errorhandler.h"

#include <QDateEdit>
#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace images::forms {

using workspace::forms::button;
using workspace::forms::note;

namespace {

const QString kMore = QString::fromLatin1(kMoreImages);
const QString kAddendum = QString::fromLatin1(kAddendumImages);

bool ownNumbering(store::Rows &rows)
{
    return rows.value(QStringLiteral("preferences"), "use_number").toBool();
}

// A confirmation of the objects page's kind, with its own button caption
// and an explanation under the question where it has one.
bool confirm(store::Rows &rows, const QString &alias, const QString &name, const QString &caption,
             const QString &question, const QString &yesCaption, const QString &explanation,
             const std::function<bool()> &yes, QWidget *parent)
{
    bool done = false;
    objtools::forms::ConfirmDeleteDialog dialog(name, caption, question, [&] { done = yes(); }, parent);
    if (auto *b = dialog.findChild<QPushButton *>(QStringLiteral("cmdYes")))
        b->setText(yesCaption);
    if (!explanation.isEmpty())
        if (auto *layout = qobject_cast<QVBoxLayout *>(dialog.layout())) {
            QLabel *more = note(explanation, &dialog);
            more->setObjectName(QStringLiteral("lblExplanation"));
            layout->insertWidget(1, more);
        }
    dialog.exec();
    rows.moved(alias);
    return done;
}

bool deleteOne(store::Rows &rows, const QString &alias, const QString &name, const QString &caption,
               const QString &done, QWidget *parent)
{
    store::Session &session = rows.session();
    return confirm(
        rows, alias, name, caption, QStringLiteral("Are you sure you want to delete this picture?"),
        QStringLiteral("Yes-Delete It"), QString(),
        [&session, alias, done] {
            if (!deletePictureRow(session, alias))
                return false;
            common::status(done, 1000);
            return true;
        },
        parent);
}

QString fileName(const QString &path)
{
    const QString p = path.trimmed();
    return p.mid(std::max(p.lastIndexOf(QLatin1Char('/')), p.lastIndexOf(QLatin1Char('\\'))) + 1);
}

} // namespace

bool delconfirm2(store::Rows &rows, QWidget *parent)
{
    return deleteOne(rows, kMore, QStringLiteral("delconfirm2"), QStringLiteral("Delete Picture Confirmation"),
                     QStringLiteral("Picture Deleted............."), parent);
}

bool delconfirm11(store::Rows &rows, QWidget *parent)
{
    return deleteOne(rows, kAddendum, QStringLiteral("delconfirm11"), QStringLiteral("Delete Confirmation"),
                     QStringLiteral("Picture Deleted......."), parent);
}

bool delconfirm9(store::Rows &rows, QWidget *parent)
{
    store::Session &session = rows.session();
    return confirm(
        rows, kMore, QStringLiteral("delconfirm9"), QStringLiteral("Delete All Images Confirmation"),
        QStringLiteral("This will delete all More Object images, are you sure?"), QStringLiteral("Yes-Delete Them"),
        QStringLiteral("This program will delete ALL Appraisal level images.  It will not remove any Object level "
                       "images that you have attached to each object.  This is useful if you have bulk imported "
                       "images but want to start over."),
        [&session] {
            if (!deleteAllPictures(session, kMore))
                return false;
            common::status(QStringLiteral("All More images deleted......."), 1000);
            return true;
        },
        parent);
}

// ---------------------------------------------------------------- bulk load

LoadImagesWindow::LoadImagesWindow(store::Rows &rows, QWidget *parent)
    : ToolWindow(QStringLiteral("loadimages"), QStringLiteral("Bulk Load Appraisal Level Images"), parent), rows_(rows)
{
    closeButton_->setToolTip(QStringLiteral("Click here to close this screen"));
    auto *layout = new QVBoxLayout(this);
    for (const char *text :
         {"This program will load all JPG image files in the folder you specify into the Appraisal Images.  Simply "
          "use the Set Folder button to locate the folder where you have copied the images to and click the Load "
          "Images button.",
          "This will not overwrite any existing Appraisal Images but will simply add the images in the folder you "
          "specify to what is already here.",
          "Once images are loaded all you need to do is add captions an optionally link the images to each object or "
          "item.  ",
          "Special Note:  The images must already be stored in their permanent location before bulk loading them.  We "
          "only create links to where the images are stored so if you move them after loading the links will be "
          "broken."})
        layout->addWidget(note(QString::fromLatin1(text), this));
    auto *row = new QHBoxLayout;
    QPushButton *set = button(QStringLiteral("cmdSetFolder"), QStringLiteral("Set Folder"),
                              QStringLiteral("Click here to select the folder where the images are stored"), this);
    row->addWidget(set);
    row->addWidget(new QLabel(QStringLiteral("<-- Click here to locate the folder where the images are stored"), this));
    row->addStretch();
    layout->addLayout(row);
    folder_ = workspace::forms::lineEdit(QStringLiteral("txtFolder"), QStringLiteral("This is the folder you have selected"),
                                         this);
    folder_->setReadOnly(true);
    folder_->setAccessibleName(QStringLiteral("This is the folder you have selected"));
    layout->addWidget(folder_);
    auto *buttons = new QHBoxLayout;
    load_ = button(QStringLiteral("cmdLoad"), QStringLiteral("Load Images"),
                   QStringLiteral("Click here to begin loading the images"), this);
    load_->setEnabled(false);
    buttons->addWidget(load_);
    buttons->addStretch();
    buttons->addWidget(closeButton_);
    layout->addLayout(buttons);
    resize(560, sizeHint().height());
    connect(set, &QPushButton::clicked, this, [this] { act("cmdSetFolder", [this] { chooseFolder(); }); });
    connect(load_, &QPushButton::clicked, this, [this] { act("cmdLoad", [this] { load(); }); });
}

void LoadImagesWindow::chooseFolder()
{
    // It opens where the appraisal's pictures are, as the picture dialog does.
    const QString start = folder_->text().isEmpty() ? openingFolder(rows_.session()) : folder_->text();
    const QString folder =
        workspace::binding::pickFolder(this, QStringLiteral("Select the folder where the images are stored"), start);
    folder_->setText(folder.isEmpty() ? QString() : QDir::toNativeSeparators(folder));
    rows_.setVar(QStringLiteral("_imagesfolder"), folder_->text());
    load_->setEnabled(!folder.isEmpty());
}

void LoadImagesWindow::load()
{
    store::Session &session = rows_.session();
    const QStringList files = loadablePictures(folder_->text());
    rows_.setVar(QStringLiteral("_noimages"), qlonglong(files.size()));
    if (files.isEmpty()) {
        common::status(QStringLiteral("No JPEG images found in this folder...Try another...."), 3000);
        folder_->clear();
        load_->setEnabled(false);
        return;
    }
    const BulkLoad loaded = loadPictures(session, kMore, files);
    rows_.moved(kMore);
    common::status(loaded.added > 0
                       ? QStringLiteral("Images imported into More Images screen....")
                       : QStringLiteral("The images in this folder are already in the More Images screen...."),
                   3000);
    accept();
}

void loadimages(store::Rows &rows, QWidget *parent)
{
    LoadImagesWindow window(rows, parent);
    window.exec();
    rows.session().releaseVar(QStringLiteral("_imagesfolder"));
    rows.session().releaseVar(QStringLiteral("_noimages"));
}

// ---------------------------------------------------------------- link to an object

ObjectListWindow::ObjectListWindow(store::Rows &rows, const QString &alias, QWidget *parent)
    : ToolWindow(QString(), QString(), parent), rows_(rows), alias_(alias), ownNumbers_(ownNumbering(rows))
{
    const bool more = alias == kMore;
    setObjectName(more ? (ownNumbers_ ? QStringLiteral("objectlist2") : QStringLiteral("objectlist1"))
                       : (ownNumbers_ ? QStringLiteral("objectlist10") : QStringLiteral("objectlist9")));
    setWindowTitle(ownNumbers_ ? QStringLiteral("Double click on the object or item  to link this image to")
                               : QStringLiteral("Double click on the object or item to link this image to"));
    const QString tip = QStringLiteral("Click here to close this screen");
    closeButton_->setToolTip(tip);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note(ownNumbers_ ? QStringLiteral("Highlight the object or item you wish to link to and click the "
                                                        "Link button, or just double click on the object or item you "
                                                        "wish to link to.")
                                       : QStringLiteral("Highlight the object or item  you wish to link to and click "
                                                        "the Link button, or just double click on the object or item "
                                                        "you wish to link to."),
                           this));
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("lstObjects"));
    list_->setToolTip(QStringLiteral("Double click on the object to link this image to"));
    list_->setAccessibleName(QStringLiteral("Objects"));
    objtools::forms::GridColumn number = ownNumbers_ ? objtools::forms::textColumn(QStringLiteral("ID"), "id_own")
                                                     : objtools::forms::textColumn(QStringLiteral("ID"), "id");
    if (!ownNumbers_)
        number.alignment = Qt::AlignRight | Qt::AlignVCenter;
    platform::dbf::Cursor &object = rows.area(QStringLiteral("object"));
    auto *model = new objtools::forms::AreaModel(
        rows, QStringLiteral("object"), {number, objtools::forms::textColumn(QStringLiteral("Type"), "type", 25)},
        [&object] { return objtools::visibleRows(object); }, list_);
    model->setReadOnly(true);
    objtools::forms::followArea(list_, model);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setMinimumSize(360, 300);
    connect(list_, &QTableView::doubleClicked, this, [this] { act("lstObjects.DblClick", [this] { link(true); }); });
    layout->addWidget(list_, 1);
    auto *buttons = new QHBoxLayout;
    QPushButton *linkButton = button(QStringLiteral("cmdLink"), QStringLiteral("Link"), tip, this);
    linkButton->setDefault(true);
    connect(linkButton, &QPushButton::clicked, this, [this] { act("cmdLink", [this] { link(false); }); });
    buttons->addStretch();
    buttons->addWidget(linkButton);
    buttons->addWidget(closeButton_);
    layout->addLayout(buttons);
    list_->setFocus();
}

void ObjectListWindow::link(bool byDoubleClick)
{
    store::Session &session = rows_.session();
    // An appraisal without objects has nothing to link to.
    if (!rows_.atRow(QStringLiteral("object")))
        return;
    // A double click on the More Images list says so; the addendum lists
    // treat it as the button.
    const bool objectWording = byDoubleClick && alias_ == kMore;
    common::status(objectWording ? QStringLiteral("Linking object to this image.....")
                                 : QStringLiteral("Linking to this image....."),
                   objectWording ? 2000 : 1000);
    if (linkPicture(session, alias_))
        rows_.moved(alias_);
    common::status(objectWording ? QStringLiteral("Object link complete.....") : QStringLiteral("Link complete....."),
                   1000);
    accept();
}

bool linkToObject(store::Rows &rows, const QString &alias, QWidget *parent)
{
    if (!rows.atRow(alias))
        return false;
    const platform::dbf::Value before = rows.value(alias, "obj_linksn");
    ObjectListWindow window(rows, alias, parent);
    window.exec();
    rows.moved(QStringLiteral("object"));
    return window.result() == QDialog::Accepted && !(rows.value(alias, "obj_linksn") == before);
}

// ---------------------------------------------------------------- the More Images report

QString imagesReportLayout(bool nineToAPage)
{
    return imagesLayout(nineToAPage ? QStringLiteral("imagesummary1alone") : QStringLiteral("imagesummaryalone"));
}

ImagesReportWindow::ImagesReportWindow(store::Rows &rows, QWidget *parent)
    : ToolWindow(QStringLiteral("appimagesdate"), QStringLiteral("More Images Report"), parent), rows_(rows)
{
    const QDate today = common::clock().now().date();
    rows.setVar(QStringLiteral("_alt_date"), QVariant::fromValue(platform::dbf::Date::fromQDate(today)));
    auto *layout = new QGridLayout(this);
    date_ = new QDateEdit(today, this);
    date_->setObjectName(QStringLiteral("txtDate"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(workspace::binding::shortDateFormat());
    auto *label = new QLabel(QStringLiteral("Enter date for report"), this);
    label->setBuddy(date_);
    date_->setAccessibleName(label->text());
    layout->addWidget(label, 0, 0);
    layout->addWidget(date_, 0, 1);
    connect(date_, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        rows_.setVar(QStringLiteral("_alt_date"), QVariant::fromValue(platform::dbf::Date::fromQDate(d)));
    });
    auto *buttons = new QHBoxLayout;
    QPushButton *preview = button(QStringLiteral("cmdPreview"), QStringLiteral("Preview Report"), QString(), this);
    preview->setDefault(true);
    connect(preview, &QPushButton::clicked, this, [this] { act("cmdPreview", [this] { this->preview(); }); });
    buttons->addStretch();
    buttons->addWidget(preview);
    buttons->addWidget(closeButton_);
    layout->addLayout(buttons, 1, 0, 1, 2);
}

ImagesReportWindow::~ImagesReportWindow()
{
    rows_.session().releaseVar(QStringLiteral("_alt_date"));
}

void ImagesReportWindow::preview()
{
    store::Session &session = rows_.session();
    orderByLink(session, kMore);
    rows_.goTop(kMore);
    const bool nine = rows_.value(QStringLiteral("preferences"), "p_images_f").toBool();
    {
        platform::report::Listener listener(platform::report::Listener::Mode::Preview, session,
                                            platform::report::callbacks());
        listener.queue(imagesReportLayout(nine), QStringLiteral("TO PRINTER PROMPT"));
        listener.run();
    }
    accept();
}

void appimagesdate(store::Rows &rows, QWidget *parent)
{
    ImagesReportWindow window(rows, parent);
    window.exec();
}

// ---------------------------------------------------------------- browse grid

BrowseImagesWindow::BrowseImagesWindow(store::Rows &rows, QWidget *parent)
    : ToolWindow(QStringLiteral("gridform-images"), QStringLiteral("Browse Appraisal Images"), parent), rows_(rows)
{
    closeButton_->setToolTip(QStringLiteral("Click here to close this screen"));
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdImages"));
    grid_->setAccessibleName(QStringLiteral("Appraisal Images"));
    store::Session &session = rows.session();
    objtools::forms::GridColumn link;
    link.header = QStringLiteral("Linked Object ID");
    link.text = [&session](platform::dbf::Table &, uint32_t r) { return linkText(session, kMore, r); };
    objtools::forms::GridColumn file;
    file.header = QStringLiteral("Image File Name");
    file.text = [](platform::dbf::Table &t, uint32_t r) { return fileName(t.value(r, "image_loc").toString()); };
    objtools::forms::GridColumn id = objtools::forms::textColumn(QStringLiteral("Image ID #"), "id");
    id.alignment = Qt::AlignRight | Qt::AlignVCenter;
    platform::dbf::Cursor &pictures = rows.area(kMore);
    model_ = new objtools::forms::AreaModel(
        rows, kMore, {objtools::forms::textColumn(QStringLiteral("Caption"), "caption", 100), link, file, id},
        [&pictures] { return objtools::visibleRows(pictures); }, grid_);
    model_->setReadOnly(true);
    objtools::forms::followArea(grid_, model_, [this] { highlight(); });
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setMinimumSize(520, 320);
    grid_->resizeColumnsToContents();
    left->addWidget(grid_, 1);
    auto *buttons = new QGridLayout;
    struct Button {
        const char *name;
        const char *caption;
        const char *tip;
        std::function<void()> act;
    };
    const Button list[] = {
        {"cmdNext", "Next Image", "Click here to highlight the next object or item in the list", [this] { step(1); }},
        {"cmdPrevious", "Previous Image", "Click here to highlight the previous object or item in the list",
         [this] { step(-1); }},
        {"cmdBottom", "Bottom", "Click here to highlight the last object or item in the list",
         [this] {
             rows_.goBottom(kMore);
             highlight();
         }},
        {"cmdTop", "Top", nullptr,
         [this] {
             rows_.goTop(kMore);
             highlight();
         }},
        {"cmdChange", "Add or Change Image on Selected Row",
         "Click here to add or change the image for the currently highlighted item or object", [this] { changePicture(); }},
        {"cmdDelete", "Delete this Image from the list completely",
         "Click here to  delete the image for the currently highlighted item or object", [this] { removeRow(); }},
    };
    int at = 0;
    for (const Button &b : list) {
        QPushButton *push = button(QString::fromLatin1(b.name), QString::fromLatin1(b.caption),
                                   b.tip ? QString::fromLatin1(b.tip) : QString(), this);
        push->setAutoDefault(false);
        const auto handler = b.act;
        const QString name = push->objectName();
        connect(push, &QPushButton::clicked, this,
                [this, name, handler] { act(name.toLatin1().constData(), handler); });
        buttons->addWidget(push, at / 2, at % 2);
        ++at;
    }
    buttons->addWidget(closeButton_, at / 2, at % 2);
    left->addLayout(buttons);
    layout->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Image Preview"), this));
    preview_ = new PictureBox(this);
    preview_->setObjectName(QStringLiteral("imgPreview"));
    preview_->setAccessibleName(QStringLiteral("Image Preview"));
    preview_->setDropsAccepted(false);
    preview_->setMinimumSize(300, 300);
    right->addWidget(preview_, 1);
    layout->addLayout(right, 1);
    highlight();
}

void BrowseImagesWindow::step(int by)
{
    platform::dbf::Cursor &pictures = rows_.area(kMore);
    // Past either end the list goes round to the other.
    if (!pictures.atRow()) {
        rows_.goTop(kMore);
    } else {
        rows_.skip(kMore, by);
        if (pictures.eof())
            rows_.goTop(kMore);
        else if (pictures.bof())
            rows_.goBottom(kMore);
    }
    highlight();
}

void BrowseImagesWindow::highlight()
{
    const QString path = rows_.atRow(kMore) ? rows_.value(kMore, "image_loc").toString().trimmed() : QString();
    rows_.setVar(QStringLiteral("_im1"), path);
    preview_->showFile(workspace::frame::fileExists(path) ? platform::os::resolveCaseInsensitive(path) : QString());
    grid_->setFocus();
}

void BrowseImagesWindow::changePicture()
{
    if (!rows_.atRow(kMore))
        return;
    const QString chosen = choosePicture(this, openingFolder(rows_.session()), QStringLiteral("Select Picture"));
    if (chosen.isEmpty()) {
        common::status(QStringLiteral("Image Add Cancelled...."), 1000);
    } else {
        rows_.write(kMore, "image_loc", chosen);
        model_->reload();
    }
    highlight();
}

void BrowseImagesWindow::removeRow()
{
    if (!deletePictureRow(rows_.session(), kMore))
        return;
    model_->reload();
    rows_.moved(kMore);
    common::status(QStringLiteral("Image Deleted"), 1000);
    highlight();
}

void BrowseImagesWindow::done(int result)
{
    rows_.setVar(QStringLiteral("_ap"), rows_.var(QStringLiteral("_im1")).toString());
    rows_.session().releaseVar(QStringLiteral("_im1"));
    ToolWindow::done(result);
}

void gridformImages(store::Rows &rows, QWidget *parent)
{
    BrowseImagesWindow window(rows, parent);
    window.exec();
}

// ---------------------------------------------------------------- go-to list

ImageListWindow::ImageListWindow(store::Rows &rows, QWidget *parent)
    : ToolWindow(QStringLiteral("imagelist"), QStringLiteral("Double click on object or item to go to"), parent),
      rows_(rows)
{
    closeButton_->setToolTip(QStringLiteral("Click here to close this screen"));
    closeButton_->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstImages"));
    list_->setToolTip(QStringLiteral("Double click on the object you wish to display on the screen"));
    list_->setAccessibleName(QStringLiteral("Images"));
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    list_->setFont(fixed);
    store::Session &session = rows.session();
    platform::dbf::Cursor &pictures = rows.area(kMore);
    const bool own = ownNumbering(rows);
    const uint32_t current = pictures.atRow() ? pictures.recno() : 0;
    for (uint32_t r : objtools::visibleRows(pictures)) {
        platform::dbf::Table &t = pictures.table();
        const QString entry =
            own ? t.value(r, "obj_link_o").toString().trimmed()
                : linkText(session, kMore, r).rightJustified(10) + QLatin1Char(' ') +
                      t.value(r, "caption").toString().left(50);
        auto *item = new QListWidgetItem(entry, list_);
        item->setData(Qt::UserRole, r);
        if (r == current)
            list_->setCurrentItem(item);
    }
    list_->setMinimumSize(420, 300);
    connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (item)
            rows_.go(kMore, item->data(Qt::UserRole).toUInt());
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    layout->addWidget(list_, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton_);
    layout->addLayout(buttons);
}

void imagelist(store::Rows &rows, QWidget *parent)
{
    ImageListWindow window(rows, parent);
    window.exec();
}

} // namespace images::forms
