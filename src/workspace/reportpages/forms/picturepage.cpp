#include "workspace/reportpages/forms/picturepage.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/forms/picturebox.h"
#include "binding/forms/viewers.h"
#include "binding/variables.h"
#include "images/appraisalpictures.h"
#include "images/forms/appraisaldialogs.h"
#include "images/forms/pickers.h"
#include "images/picking.h"
#include "objtools/arearows.h"
#include "objtools/forms/areamodel.h"
#include "shell/errorhandler.h"
#include "workspace/frame/forms/appraisalwindow.h"
#include "workspace/objects/forms/objectinfotab.h"
#include "workspace/objects/forms/objectspage.h"
#include "workspace/reportpages/forms/reportcontrols.h"

#include <QAbstractSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace workspace::reportpages::forms {

using workspace::forms::Rule;

namespace {

// The up arrow goes to the previous picture, the down arrow to the next;
// the Tab key passes it by.
class MoveSpinner : public QAbstractSpinBox {
public:
    MoveSpinner(std::function<void()> previous, std::function<void()> next, QWidget *parent)
        : QAbstractSpinBox(parent), previous_(std::move(previous)), next_(std::move(next))
    {
        setObjectName(QStringLiteral("spnMove"));
        setAccessibleName(QStringLiteral("Previous or next image"));
        setFocusPolicy(Qt::ClickFocus);
        setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        setReadOnly(true);
        setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 3);
        lineEdit()->setAccessibleName(accessibleName());
    }
    void stepBy(int steps) override { (steps > 0 ? previous_ : next_)(); }

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    std::function<void()> previous_, next_;
};

} // namespace

void registerMoreImages()
{
    workspace::forms::registerPage(QString::fromLatin1(kMoreImagesPage),
                                   [](store::Rows &rows, workspace::forms::AppraisalWindow &window) {
                                       return new PicturePage(rows, &window, true);
                                   });
}

PicturePage::PicturePage(store::Rows &rows, workspace::forms::AppraisalWindow *window, bool more, QWidget *parent)
    : WorkspacePage(parent), rows_(rows), window_(window), kind_(more ? moreImagesPage() : addendumImagesPage()),
      more_(more)
{
    setObjectName(QString::fromLatin1(more ? kMoreImagesPage : kAddendumImagesPage));
    store::Session &session = rows.session();
    const bool items = rows.value(QStringLiteral("preferences"), "p_itm_obj").toBool();
    const bool own = rows.value(QStringLiteral("preferences"), "use_number").toBool();
    QWidget *body = scrolledBody(this);
    auto *columns = new QHBoxLayout(body);

    // The current picture with what the row says about it.
    auto *left = new QVBoxLayout;
    box_ = new images::forms::PictureBox(body);
    box_->setObjectName(QStringLiteral("imgPicture"));
    box_->setToolTip(QStringLiteral("Click on image to view in larger window."));
    box_->setAccessibleName(box_->toolTip());
    box_->setDropsAccepted(false);
    box_->setMinimumSize(420, 320);
    connect(box_, &images::forms::PictureBox::clicked, this,
            [this] { run(QStringLiteral("imgPicture.Click"), [this] { view(); }); });
    left->addWidget(box_, 1);
    missing_ = new QLabel(more ? QStringLiteral("There is an image linked but the image file cannot be found on your "
                                                "system.")
                               : QStringLiteral("Warning the image shown in location field below cannot be found.  "
                                                "Delete the image and re-add it."),
                          body);
    missing_->setObjectName(QStringLiteral("lblMissing"));
    missing_->setWordWrap(true);
    missing_->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-weight: bold;"));
    left->addWidget(missing_);
    auto *fields = new QGridLayout;
    caption_ = workspace::forms::memoBox(QStringLiteral("edtCaption"), QStringLiteral("Enter the caption for this image here"),
                                         body);
    caption_->setTabChangesFocus(false);
    caption_->setMaximumHeight(fontMetrics().lineSpacing() * 5);
    workspace::binding::bindMemo(rows, caption_, kind_.alias, "caption");
    fields->addWidget(captionFor(QStringLiteral("Caption:"), caption_, body), 0, 0, Qt::AlignTop);
    fields->addWidget(caption_, 0, 1, 1, 2);
    QLineEdit *location = workspace::forms::lineEdit(
        QStringLiteral("txtLocation"), QStringLiteral("This is the location of the image file on your computer disk"), body);
    workspace::binding::bindText(rows, location, kind_.alias, "image_loc", {.readOnly = true});
    fields->addWidget(captionFor(QStringLiteral("Location:"), location, body), 1, 0);
    fields->addWidget(location, 1, 1, 1, 2);
    linked_ = workspace::forms::lineEdit(QStringLiteral("txtLinked"), QString(), body);
    linkedOwn_ = workspace::forms::lineEdit(QStringLiteral("txtLinkedOwn"), QString(), body);
    auto *linkLabel = new QLabel(QStringLiteral("Object Linked To:"), body);
    for (QLineEdit *b : {linked_, linkedOwn_}) {
        b->setReadOnly(true);
        b->setAccessibleName(QStringLiteral("Object Linked To"));
        b->setMinimumWidth(fontMetrics().horizontalAdvance(QString(20, QLatin1Char('W'))));
        workspace::forms::withoutEditMenu(b);
    }
    linkLabel->setBuddy(own ? linkedOwn_ : linked_);
    linked_->setVisible(!own);
    linkedOwn_->setVisible(own);
    auto *linkRow = new QHBoxLayout;
    linkRow->addWidget(linked_);
    linkRow->addWidget(linkedOwn_);
    linkRow->addWidget(new QLabel(QStringLiteral("(read-only)"), body));
    linkRow->addStretch();
    fields->addWidget(linkLabel, 2, 0);
    fields->addLayout(linkRow, 2, 1, 1, 2);
    QLineEdit *title = workspace::forms::lineEdit(
        QStringLiteral("txtSectionTitle"),
        more ? QStringLiteral("Enter the title for the header of the more images report section")
             : QStringLiteral("Enter the title for the header of the Addendum Images report section"),
        body);
    workspace::binding::bindText(rows, title, QStringLiteral("preferences"), more ? "img_title" : "ti_addimg",
                                 {.maxLength = 50});
    fields->addWidget(captionFor(more ? QStringLiteral("More Images Report Section Title")
                                      : QStringLiteral("Addendum Images Report Section Title"),
                                 title, body),
                      3, 0, 1, 3);
    fields->addWidget(title, 4, 0, 1, 3);
    fields->setColumnStretch(2, 1);
    left->addLayout(fields);
    columns->addLayout(left, 3);

    // The rows and the buttons.
    auto *right = new QVBoxLayout;
    grid_ = new QTableView(body);
    grid_->setObjectName(QStringLiteral("grdImages"));
    grid_->setAccessibleName(more ? QStringLiteral("More Images") : QStringLiteral("Addendum Images"));
    objtools::forms::GridColumn id = objtools::forms::textColumn(QStringLiteral("Image ID"), "id");
    id.alignment = Qt::AlignRight | Qt::AlignVCenter;
    std::vector<objtools::forms::GridColumn> gridColumns = {
        id, objtools::forms::textColumn(QStringLiteral("Caption"), "caption", 0, true)};
    if (more) {
        objtools::forms::GridColumn linkedTo;
        linkedTo.header = QStringLiteral("Linked To");
        const QString alias = kind_.alias;
        linkedTo.text = [&session, alias](platform::dbf::Table &, uint32_t r) { return images::linkText(session, alias, r); };
        gridColumns.push_back(linkedTo);
    }
    platform::dbf::Cursor &pictures = rows.area(kind_.alias);
    model_ = new objtools::forms::AreaModel(rows, kind_.alias, gridColumns,
                                            [&pictures] { return objtools::visibleRows(pictures); }, grid_);
    objtools::forms::followArea(grid_, model_, [this] { run(QStringLiteral("grdImages.AfterRowColChange"), [this] { rowPicked(); }); });
    // The caption takes the room the number and the link leave.
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    if (more)
        grid_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    grid_->setTextElideMode(Qt::ElideRight);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->setMinimumSize(360, 220);
    right->addWidget(grid_, 1);

    auto *moves = new QHBoxLayout;
    QPushButton *first = addButton(QStringLiteral("cmdFirst"), QStringLiteral("First"),
                                   QStringLiteral("Click here to go to the first image"), [this] { move(firstPicture); }, body);
    QPushButton *previous = addButton(QStringLiteral("cmdPrevious"), QStringLiteral("Previous"),
                                      QStringLiteral("Click here to go to the previous image"),
                                      [this] { move(previousPicture); }, body);
    QPushButton *next = addButton(QStringLiteral("cmdNext"), QStringLiteral("Next"),
                                  QStringLiteral("Click here to go to the next image"), [this] { move(nextPicture); }, body);
    QPushButton *last = addButton(QStringLiteral("cmdLast"), QStringLiteral("Last"),
                                  QStringLiteral("Click here to go to the last image"), [this] { move(lastPicture); }, body);
    auto *spinner = new MoveSpinner(
        [this] { run(QStringLiteral("spnMove.UpClick"), [this] { move(previousPicture); }); },
        [this] { run(QStringLiteral("spnMove.DownClick"), [this] { move(nextPicture); }); }, body);
    for (QWidget *w : std::initializer_list<QWidget *>{first, previous, next, last, spinner})
        moves->addWidget(w);
    right->addLayout(moves);
    browsing_ = {first, previous, next, last};

    auto *tools = new QGridLayout;
    QPushButton *add = addButton(QStringLiteral("cmdAdd"), QStringLiteral("Add New"),
                                 QStringLiteral("Click here to add a new image"), [this] { addNew(); }, body);
    save_ = addButton(QStringLiteral("cmdSave"), QStringLiteral("Save"), QStringLiteral("Click here to save this image"),
                      [this] { save(); }, body);
    QPushButton *remove = addButton(QStringLiteral("cmdDelete"), QStringLiteral("Delete"),
                                    QStringLiteral("Click here to delete this image"), [this] { this->remove(); }, body);
    QPushButton *editButton = addButton(QStringLiteral("cmdEdit"), QStringLiteral("Edit"),
                                        QStringLiteral("Click here to edit the caption for this image"),
                                        [this] { edit(); }, body);
    QPushButton *linkButton = addButton(QStringLiteral("cmdLink"),
                                        items ? QStringLiteral("Link Image to Item") : QStringLiteral("Link Image to Object"),
                                        QStringLiteral("Click here to link this image to an object"), [this] { link(); }, body);
    QPushButton *clear = addButton(QStringLiteral("cmdClearLink"), QStringLiteral("Clear Link"),
                                   QStringLiteral("Click here to clear the link for this image to an object"),
                                   [this] {
                                       clearLink(rows_.session(), kind_);
                                       rows_.moved(kind_.alias);
                                       refresh();
                                   },
                                   body);
    QPushButton *outside = addButton(QStringLiteral("cmdEditPicture"), QStringLiteral("Edit Picture"),
                                     QStringLiteral("Click here to edit this in your default image editor"),
                                     [this] {
                                         editPictureOutside(rows_.session(), kind_);
                                         showPicture();
                                     },
                                     body);
    QPushButton *again = addButton(QStringLiteral("cmdRefresh"), QStringLiteral("Refresh Picture"),
                                   QStringLiteral("Click here after editing to refresh the image on this screen"),
                                   [this] { showPicture(); }, body);
    QPushButton *rotate = workspace::forms::pictureButton(QStringLiteral("cmdRotate"), QStringLiteral("rotate.png"),
                                                          QStyle::SP_BrowserReload, QStringLiteral("Rotate Image"), body);
    rotate->setAccessibleName(QStringLiteral("Rotate Image"));
    connect(rotate, &QPushButton::clicked, this, [this] {
        run(QStringLiteral("cmdRotate.Click"), [this] {
            rotateCurrentPicture(rows_.session(), kind_);
            showPicture();
        });
    });
    int at = 0;
    for (QPushButton *b : {add, save_, remove, editButton, linkButton, clear, outside, again})
        tools->addWidget(b, at / 2, at % 2), ++at;
    tools->addWidget(rotate, at / 2, at % 2), ++at;
    browsing_.insert(browsing_.end(), {add, remove, editButton});
    if (more) {
        QPushButton *bulk = addButton(QStringLiteral("cmdBulkLoad"), QStringLiteral("Bulk Load"),
                                      QStringLiteral("Click here to bulk load images from a folder on your disk"),
                                      [this] { bulkLoad(); }, body);
        QPushButton *all = addButton(QStringLiteral("cmdDeleteAll"), QStringLiteral("Delete All"),
                                     QStringLiteral("CAUTION!!!! Click here to delete ALL Appraisal level images"),
                                     [this] { deleteAll(); }, body);
        QPushButton *report = addButton(QStringLiteral("cmdPreview"), QStringLiteral("Preview Images Report"),
                                        QStringLiteral("Click here to preview the more images report"),
                                        [this] { preview(); }, body);
        QPushButton *browseButton = addButton(QStringLiteral("cmdBrowse"), QStringLiteral("Browse Images"),
                                              QStringLiteral("Click here to browse every image in a list with its "
                                                             "preview"),
                                              [this] { browse(); }, body);
        QPushButton *goToButton = addButton(QStringLiteral("cmdGoTo"), QStringLiteral("Go To Image"),
                                            QStringLiteral("Click here to pick the image to show from a list"),
                                            [this] { goTo(); }, body);
        for (QPushButton *b : {bulk, all, report, browseButton, goToButton})
            tools->addWidget(b, at / 2, at % 2), ++at;
        browsing_.insert(browsing_.end(), {bulk, all, browseButton, goToButton});
    }
    right->addLayout(tools);
    for (const char *text :
         {"Use the Edit Picture button to open this picture in your default image editor.  In your editor you can "
          "make any changes to the picture.  When you close your editor, click the Refresh Picture button above to "
          "refresh this screen with the changes.",
          "Use the Link button below to link this image to an object.  If linked to an object, the Object Id will be "
          "printed next to the image on the report so the report reciepient will know which object the image goes "
          "with. This is optional."})
        right->addWidget(workspace::forms::note(QString::fromLatin1(text), body));
    right->addWidget(workspace::forms::note(
        more ? QStringLiteral("More images are images that are in addition to the three object images.  These print in "
                              "their own report section after the object detail and are useful for additional pictures "
                              "or comparables.")
             : QStringLiteral("Addendum images print in their own report section before the glossary.  They print one "
                              "large image per page for adding to the report additional documents such as receipts "
                              "etc."),
        body));
    right->addStretch();
    columns->addLayout(right, 2);

    // The link shown follows the row and the link fields.
    connect(&rows, &store::Rows::positionChanged, this, [this](const QString &alias) {
        if (alias == kind_.alias)
            refresh();
    });
    connect(&rows, &store::Rows::valueChanged, this, [this](const QString &alias, const QString &field) {
        if (alias == kind_.alias && field.startsWith(QLatin1String("obj_link")))
            refresh();
    });
    setEditing(false);
    showPicture();
}

QPushButton *PicturePage::addButton(const QString &name, const QString &caption, const QString &tip,
                                    const std::function<void()> &handler, QWidget *parent)
{
    QPushButton *b = workspace::forms::button(name, caption, tip, parent);
    connect(b, &QPushButton::clicked, this, [this, name, handler] { run(name + QStringLiteral(".Click"), handler); });
    return b;
}

void PicturePage::run(const QString &control, const std::function<void()> &handler)
{
    shell::runAction(QStringLiteral("appraisal"), control, handler);
}

void PicturePage::setEditing(bool on)
{
    editing_ = on;
    for (QPushButton *b : browsing_)
        b->setEnabled(!on);
    save_->setEnabled(on);
}

void PicturePage::refresh()
{
    const bool at = rows_.atRow(kind_.alias);
    const uint32_t r = at ? rows_.recno(kind_.alias) : 0;
    store::Session &session = rows_.session();
    const QString text = at ? images::linkText(session, kind_.alias, r) : QString();
    linked_->setText(text);
    linkedOwn_->setText(text);
}

void PicturePage::showPicture()
{
    const PictureShown shown = showCurrentPicture(rows_.session(), kind_);
    rows_.varChanged(kind_.variable);
    box_->showFile(shown.file);
    // More Images puts the warning where the picture was; the addendum page keeps its box.
    box_->setVisible(!more_ || shown.state != PictureState::Missing);
    missing_->setVisible(shown.state == PictureState::Missing);
    refresh();
}

void PicturePage::rowPicked()
{
    showPicture();
    if (!window_)
        return;
    auto *objects = qobject_cast<workspace::objects::forms::ObjectsPage *>(window_->page(QStringLiteral("Object")));
    if (!objects)
        return;
    if (more_)
        objects->afterMove();
    else
        objects->infoTab()->unlockCategory();
}

void PicturePage::move(void (*step)(store::Session &, const PicturePageKind &))
{
    step(rows_.session(), kind_);
    rows_.moved(kind_.alias);
    showPicture();
}

void PicturePage::addNew()
{
    store::Session &session = rows_.session();
    setEditing(true);
    images::appendPicture(session, kind_.alias);
    model_->reload();
    rows_.moved(kind_.alias);
    if (more_) {
        frame::setText(session, kind_.variable, QString());
        box_->showFile(QString());
    }
    const QString chosen = images::forms::choosePicture(this, images::openingFolder(session), QStringLiteral("Select Picture"));
    const bool added = addChosenPicture(session, kind_, chosen);
    model_->reload();
    rows_.moved(kind_.alias);
    if (added) {
        rows_.changed(kind_.alias, "image_loc");
        caption_->setFocus();
    } else {
        setEditing(false);
    }
    showPicture();
}

void PicturePage::save()
{
    // What is typed in the caption is written before the page leaves editing.
    if (workspace::binding::Binding *b = workspace::binding::bindingOf(caption_))
        b->commit();
    setEditing(false);
    showPicture();
}

void PicturePage::remove()
{
    if (more_)
        images::forms::delconfirm2(rows_, this);
    else
        images::forms::delconfirm11(rows_, this);
    model_->reload();
    showPicture();
}

void PicturePage::edit()
{
    if (!rows_.atRow(kind_.alias))
        return;
    setEditing(true);
    caption_->setFocus();
    showPicture();
}

void PicturePage::link()
{
    images::forms::linkToObject(rows_, kind_.alias, this);
    model_->reload();
    rows_.moved(kind_.alias);
    showPicture();
}

void PicturePage::view()
{
    store::Session &session = rows_.session();
    if (!mayViewPicture(session, kind_))
        return;
    if (more_)
        images::forms::showpictap(session, this);
    else
        images::forms::showpictad(session, this);
}

void PicturePage::bulkLoad()
{
    images::forms::loadimages(rows_, this);
    images::orderByLink(rows_.session(), kind_.alias);
    rows_.goTop(kind_.alias);
    model_->reload();
    showPicture();
}

void PicturePage::deleteAll()
{
    images::forms::delconfirm9(rows_, this);
    packAfterDeleteAll(rows_.session(), kind_);
    model_->reload();
    rows_.moved(kind_.alias);
    showPicture();
}

void PicturePage::preview()
{
    if (!mayPreviewImages(rows_.session()))
        return;
    images::forms::appimagesdate(rows_, this);
    rows_.goTop(kind_.alias);
    model_->reload();
    showPicture();
}

void PicturePage::browse()
{
    images::forms::gridformImages(rows_, this);
    model_->reload();
    rows_.moved(kind_.alias);
    showPicture();
}

void PicturePage::goTo()
{
    images::forms::imagelist(rows_, this);
    rows_.moved(kind_.alias);
    showPicture();
}

void PicturePage::selected()
{
    model_->reload();
    objtools::forms::markAreaRow(grid_, model_);
    showPicture();
}

void PicturePage::left()
{
    run(QStringLiteral("cmdSave.Click"), [this] { save(); });
}

void PicturePage::reapply(Rule rule)
{
    if (rule == Rule::Pictures)
        showPicture();
}

} // namespace workspace::reportpages::forms
