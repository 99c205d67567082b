#include "workspace/objects/forms/comparablestab.h"

#include "libraries/forms/autotextbox.h"

#include "binding/autocomplete.h"
#include "binding/captions.h"
#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/forms/picturebox.h"
#include "binding/forms/viewers.h"
#include "binding/objectroutines.h"
#include "binding/services.h"
#include "binding/variables.h"
#include "common/messages.h"
#include "common/tools.h"
#include "images/forms/pickers.h"
#include "objtools/arearows.h"
#include "objtools/forms/areamodel.h"
#include "objtools/forms/delconfirm.h"
#include "objtools/forms/objectlists.h"
#include "platform/os/files.h"
#include "shell/errorhandler.h"
#include "workspace/objects/forms/boundcontrols.h"
#include "workspace/objects/forms/grids.h"
#include "workspace/objects/objectrules.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace workspace::objects::forms {

using objtools::forms::AreaModel;
using objtools::forms::GridColumn;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

const QString kApp = QStringLiteral("appraisal");

QLabel *captionFor(QWidget *box, const char *text, QWidget *parent)
{
    auto *label = new QLabel(QString::fromLatin1(text), parent);
    label->setBuddy(box);
    return label;
}

} // namespace

ComparablesTab::ComparablesTab(store::Rows &rows, QWidget *parent) : InnerTab(rows, parent)
{
    store::Session &session = rows.session();
    auto *page = new QHBoxLayout(this);

    // Left: the object, its comparables, the buttons.
    auto *left = new QVBoxLayout;
    page->addLayout(left, 2);
    auto *numberRow = new QHBoxLayout;
    number_ = numberBoxes(rows, this, QStringLiteral("txtCompId"), QStringLiteral("txtCompIdOwn"));
    numberRow->addWidget(number_.caption);
    numberRow->addWidget(number_.id);
    numberRow->addWidget(number_.ownId);
    numberRow->addStretch();
    left->addLayout(numberRow);
    typeCaption_ = new QLabel(typeCaption(session), this);
    typeCaption_->setObjectName(QStringLiteral("lblCompType"));
    type_ = typeBox(rows, QStringLiteral("txtCompType"), typeCaption_, this);
    type_->setFocusPolicy(Qt::ClickFocus); // skipped by the Tab key
    left->addWidget(typeCaption_);
    left->addWidget(type_);

    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("gridComp"));
    list_->setAccessibleName(QStringLiteral("Comparable List"));
    left->addWidget(captionFor(list_, "Comparable List Click to view", this));
    GridColumn name;
    name.header = QStringLiteral("Comparable Name");
    name.text = [](Table &t, uint32_t r) { return comparableListName(t.value(r, "name").toString()); };
    GridColumn order = objtools::forms::textColumn(QStringLiteral("Order"), "order");
    order.alignment = Qt::AlignRight | Qt::AlignVCenter;
    model_ = new AreaModel(rows, QStringLiteral("comparable"), {name, order},
                           [this] { return comparablesOf(this->rows().session()); }, list_);
    model_->setReadOnly(true);
    objtools::forms::followArea(list_, model_, [this] { run("gridComp.AfterRowColChange", [this] { loadPicture(); }); });
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->setVisible(false);
    list_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    fitColumn(list_, 1, QStringLiteral("99999"));
    left->addWidget(list_, 1);

    auto *buttons = new QGridLayout;
    left->addLayout(buttons);
    addNew_ = workspace::forms::button(QStringLiteral("cmdnewcomp"), QStringLiteral("&Add New Comparable"),
                                       QStringLiteral("Click here to add a new comparable to this object"), this);
    edit_ = workspace::forms::button(QStringLiteral("cmdEditComp"), QStringLiteral("&Edit Comparable"), QString(), this);
    save_ = workspace::forms::button(QStringLiteral("cmdsavecomp"), QStringLiteral("&Save"),
                                     QStringLiteral("Click here to save the comparable"), this);
    delete_ = workspace::forms::button(QStringLiteral("cmddelcomp"), QStringLiteral("&Delete Comparable"),
                                       QStringLiteral("Click here to delete the comparable"), this);
    const bool items = session.area("preferences").value("p_itm_obj").toBool();
    copy_ = workspace::forms::button(QStringLiteral("cmdCopyComparable"),
                                     items ? QStringLiteral("Co&py to Other Item") : QStringLiteral("Co&py to Other Object"),
                                     QStringLiteral("Click here to copy this comparable to another object"), this);
    library_ = workspace::forms::button(QStringLiteral("cmdLibrary"), QStringLiteral("Comparable Library"),
                                        QStringLiteral("Click here to view the comparable library"), this);
    int place = 0;
    for (QPushButton *b : {addNew_, edit_, save_, delete_, copy_, library_}) {
        buttons->addWidget(b, place / 2, place % 2);
        ++place;
    }
    connect(addNew_, &QPushButton::clicked, this, [this] { run("cmdnewcomp.Click", [this] { addNew(); }); });
    connect(edit_, &QPushButton::clicked, this, [this] { run("cmdEditComp.Click", [this] { edit(); }); });
    connect(save_, &QPushButton::clicked, this, [this] { run("cmdsavecomp.Click", [this] { save(); }); });
    connect(delete_, &QPushButton::clicked, this, [this] { run("cmddelcomp.Click", [this] { remove(); }); });
    connect(copy_, &QPushButton::clicked, this, [this] { run("cmdCopyComparable.Click", [this] { copy(); }); });
    connect(library_, &QPushButton::clicked, this, [this] { run("cmdLibrary.Click", [this] { library(); }); });

    // Middle: the comparable's fields.
    auto *middle = new QGridLayout;
    page->addLayout(middle, 3);
    int row = 0;
    name_ = workspace::forms::lineEdit(QStringLiteral("txtCompName"), QStringLiteral("Enter the name of this comparable"),
                                       this);
    binding::bindText(rows, name_, QStringLiteral("comparable"), "name", binding::TextRules{30});
    middle->addWidget(captionFor(name_, "Comparable Name", this), row, 0);
    middle->addWidget(name_, row++, 1, 1, 2);
    auto *orderBox =
        workspace::forms::lineEdit(QStringLiteral("txtCompOrder"), QStringLiteral("Set the order of the comparable for the report"), this);
    bindWhole(rows, orderBox, QStringLiteral("comparable"), "order", 0, 99999);
    orderBox->setFixedWidth(orderBox->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 24);
    middle->addWidget(captionFor(orderBox, "Report Order", this), row, 0);
    middle->addWidget(orderBox, row++, 1);
    auto *date = workspace::forms::lineEdit(QStringLiteral("txtCompDate"), QStringLiteral("Enter the date of this comparable value"), this);
    binding::bindDate(rows, date, QStringLiteral("comparable"), "date");
    date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 24);
    calendar_ = workspace::forms::pictureButton(QStringLiteral("cmdCalendar"), QStringLiteral("calendar.bmp"),
                                                QStyle::SP_FileDialogDetailedView,
                                                QStringLiteral("Click here for calendar"), this);
    nameFromTip(calendar_);
    connect(calendar_, &QPushButton::clicked, this, [this] { run("cmdCalendar.Click", [this] { pickDate(); }); });
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(date);
    dateRow->addWidget(calendar_);
    dateRow->addStretch();
    middle->addWidget(captionFor(date, "Date", this), row, 0);
    middle->addLayout(dateRow, row++, 1, 1, 2);
    auto *value = workspace::forms::lineEdit(QStringLiteral("txtCompValue"), QStringLiteral("Enter the value of this comparable"), this);
    binding::bindMoney(rows, value, QStringLiteral("comparable"), "value");
    value->setFixedWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("$999,999,999.99")) + 24);
    middle->addWidget(captionFor(value, "Enter Value", this), row, 0);
    middle->addWidget(value, row++, 1);
    auto *valueType = workspace::forms::lineEdit(QStringLiteral("txtCompValueType"),
                                                 QStringLiteral("Enter the value type of this comparable"), this);
    binding::bindText(rows, valueType, QStringLiteral("comparable"), "valuetype", binding::TextRules{20});
    binding::offerCompletions(rows.session(), valueType, QStringLiteral("cvaltype"));
    middle->addWidget(captionFor(valueType, "Enter Value Type", this), row, 0);
    middle->addWidget(valueType, row++, 1, 1, 2);
    auto *desc = workspace::forms::memoBox(QStringLiteral("edtCompDesc"),
                                           QStringLiteral("Enter the description of this comparable"), this);
    binding::bindMemo(rows, desc, QStringLiteral("comparable"), "desc");
    showLinks(desc);
    middle->addWidget(captionFor(desc, "Comparable Description", this), row++, 0, 1, 3);
    middle->addWidget(desc, row++, 0, 1, 3);
    middle->setRowStretch(row - 1, 1);
    auto *print = workspace::forms::checkBox(QStringLiteral("chkCompPrint"), QStringLiteral("Print on Report"),
                                             QStringLiteral("Check this box to include this comparable on the report"),
                                             this);
    binding::bindCheck(rows, print, QStringLiteral("comparable"), "print");
    middle->addWidget(print, row, 0);
    middle->addWidget(workspace::forms::note(QStringLiteral("Comparables print in their own report section after the "
                                                            "object detail section."),
                                             this),
                      row++, 1, 1, 2);
    fields_ = {name_, orderBox, date, value, valueType, desc, print};

    // Right: the picture.
    auto *right = new QVBoxLayout;
    page->addLayout(right, 2);
    picture_ = new PictureBox(this);
    picture_->setObjectName(QStringLiteral("imgComp"));
    picture_->setFixedSize(280, 210);
    picture_->setAccessibleName(QStringLiteral("Comparable picture"));
    connect(picture_, &PictureBox::clicked, this, [this] { run("imgComp.Click", [this] { pictureClicked(); }); });
    connect(picture_, &PictureBox::dropped, this,
            [this](const QStringList &files) { run("imgComp.OLEDragDrop", [this, files] { dropped(files); }); });
    missing_ = workspace::forms::note(QStringLiteral("There is an image linked but the image file cannot be found on your "
                                                     "system.  Click on the Add Picture button below to correct."),
                                      this);
    missing_->setObjectName(QStringLiteral("lblCompMissing"));
    missing_->setFixedWidth(280);
    right->addWidget(picture_);
    right->addWidget(missing_);
    path_ = workspace::forms::lineEdit(QStringLiteral("txtCompImage"), QString(), this);
    bindShown(rows, path_, QStringLiteral("comparable"), "image", [](const Value &v) { return v.toString().trimmed(); });
    pathCaption_ = captionFor(path_, "Image File Location (read only)", this);
    right->addWidget(pathCaption_);
    right->addWidget(path_);
    auto *pictureButtons = new QHBoxLayout;
    addPicture_ = workspace::forms::button(QStringLiteral("cmdaddcomppic"), QStringLiteral("Add &Picture"),
                                           QStringLiteral("Click here to add an image to this comparable"), this);
    deletePicture_ = workspace::forms::button(QStringLiteral("cmdDeleteCompPic"), QStringLiteral("Delete Pic&ture"),
                                              QStringLiteral("Click here to delete the image from this comparable"), this);
    viewLink_ = workspace::forms::button(QStringLiteral("cmdViewLink"), QStringLiteral("View Link"),
                                         QStringLiteral("Click here to view the image file location"), this);
    for (QPushButton *b : {addPicture_, deletePicture_, viewLink_})
        pictureButtons->addWidget(b);
    right->addLayout(pictureButtons);
    connect(addPicture_, &QPushButton::clicked, this, [this] { run("cmdaddcomppic.Click", [this] { addPicture(); }); });
    connect(deletePicture_, &QPushButton::clicked, this,
            [this] { run("cmdDeleteCompPic.Click", [this] { deletePicture(); }); });
    connect(viewLink_, &QPushButton::clicked, this, [this] { run("cmdViewLink.Click", [this] { toggleLink(); }); });
    right->addWidget(workspace::forms::note(QStringLiteral("You can also drag and drop image files onto the image preview "
                                                           "area when in the Add New or Edit comparable mode."),
                                            this));
    right->addStretch();

    // Another object: its own comparables, never the one another object had current.
    connect(&rows, &store::Rows::positionChanged, this, [this](const QString &alias) {
        store::Session &s = this->rows().session();
        if (alias == QLatin1String("object") && s.isOpen(QStringLiteral("comparable"))) {
            followObject(s);
            this->rows().moved(QStringLiteral("comparable"));
            model_->reload();
            loadPicture();
            applyButtons();
        } else if (alias == QLatin1String("comparable")) {
            applyButtons();
        }
    });

    if (session.isOpen(QStringLiteral("comparable")) && session.isOpen(QStringLiteral("object")))
        followObject(session);
    loadPicture();
    applyButtons();
}

void ComparablesTab::run(const char *control, const std::function<void()> &handler)
{
    shell::runAction(kApp, QString::fromLatin1(control), handler);
}

void ComparablesTab::entered()
{
    store::Session &session = rows().session();
    followObject(session);
    rows().moved(QStringLiteral("comparable"));
    refreshTab();
}

void ComparablesTab::left()
{
    save();
    picture_->showFile(QString());
}

void ComparablesTab::refreshed(ObjectsPage::Routines routines)
{
    if (routines & (ObjectsPage::Comparables | ObjectsPage::Pages | ObjectsPage::Images)) {
        model_->reload();
        loadPicture();
        applyButtons();
    }
}

void ComparablesTab::inputsChanged()
{
    type_->setEnabled(inputsOn());
    applyButtons();
}

void ComparablesTab::reapply(workspace::forms::Rule rule)
{
    if (rule == workspace::forms::Rule::Numbering) {
        number_.apply(rows().session());
        const bool items = rows().session().area("preferences").value("p_itm_obj").toBool();
        copy_->setText(items ? QStringLiteral("Co&py to Other Item") : QStringLiteral("Co&py to Other Object"));
    } else if (rule == workspace::forms::Rule::Captions) {
        typeCaption_->setText(typeCaption(rows().session()));
    } else if (rule == workspace::forms::Rule::Comparables) {
        applyButtons();
    }
}

void ComparablesTab::refreshTab()
{
    model_->reload();
    list_->setFocus();
    loadPicture();
    recount();
    applyButtons();
}

void ComparablesTab::recount()
{
    if (page())
        page()->refresh(ObjectsPage::Comparables);
    else
        frame::objectcompcount(rows().session());
}

void ComparablesTab::applyButtons()
{
    store::Session &session = rows().session();
    if (!session.isOpen(QStringLiteral("comparable")) || !session.isOpen(QStringLiteral("object")))
        return;
    const bool object = session.area("object").atRow();
    const bool current = onOwnComparable(session);
    const bool any = !comparablesOf(session).empty();
    const bool editing = state_ == State::Editing;
    const bool opening = state_ == State::Opening;
    const bool calendar = binding::calendarAvailable();
    const bool libraryTool = common::hasTool(QStringLiteral("comparable-all"));
    const bool pictures = editing || opening;

    addNew_->setEnabled(!editing && object &&
                        (!opening || frame::count(session, QStringLiteral("_notdeletedobjects")) > 0));
    for (QPushButton *b : {edit_, delete_, copy_})
        b->setEnabled(!editing && any && current);
    save_->setEnabled(editing);
    addPicture_->setEnabled(pictures && current);
    deletePicture_->setEnabled(pictures && current);
    viewLink_->setEnabled(pictures);
    calendar_->setEnabled(calendar && current && (editing || !multi()));
    library_->setEnabled(!editing && libraryTool);
    for (QWidget *w : fields_)
        w->setEnabled(current);
    picture_->setDropsAccepted(current);
}

void ComparablesTab::addNew()
{
    if (addComparable(rows().session()) == 0)
        return;
    state_ = State::Editing;
    rows().moved(QStringLiteral("comparable"));
    model_->reload();
    loadPicture();
    recount();
    applyButtons();
    name_->setFocus();
}

void ComparablesTab::edit()
{
    if (!onOwnComparable(rows().session()))
        return;
    state_ = State::Editing;
    loadPicture();
    applyButtons();
    name_->setFocus();
}

void ComparablesTab::save()
{
    // The box with the focus writes what it shows first.
    if (QWidget *focused = focusWidget(); focused && isAncestorOf(focused))
        if (binding::Binding *b = binding::bindingOf(focused))
            b->commit();
    state_ = State::Browsing;
    refreshTab();
}

void ComparablesTab::remove()
{
    store::Session &session = rows().session();
    if (onOwnComparable(session))
        objtools::forms::delconfirmcomparable(rows(), this);
    followObject(session);
    rows().moved(QStringLiteral("comparable"));
    refreshTab();
}

void ComparablesTab::copy()
{
    store::Session &session = rows().session();
    if (!onOwnComparable(session))
        return;
    // `objectlist3` (by automatic number) and `objectlist4` (by own number).
    objtools::forms::ObjectPickList::Texts texts;
    texts.ownNumbers = objtools::forms::ownNumbering(session);
    texts.name = texts.ownNumbers ? QStringLiteral("objectlist4") : QStringLiteral("objectlist3");
    texts.title = QStringLiteral("Double click on the object or item to copy this comparable to");
    texts.prompt = QStringLiteral("Highlight the object or item  you wish copy this comparable to and click the Copy "
                                  "button, or just double click on the object or item you wish to copy to.");
    const ComparableCopy taken = takeComparable(session);
    objtools::forms::ObjectPickList dialog(
        rows(), texts,
        [this, &taken] {
            if (copyComparable(rows().session(), taken) == 0)
                return false;
            rows().moved(QStringLiteral("comparable"));
            common::status(QStringLiteral("Copy complete....."), 1000);
            return true;
        },
        this);
    dialog.exec();
    // The workspace now shows the object last highlighted, the copy among its comparables.
    if (page())
        page()->refresh(ObjectsPage::Comparables | ObjectsPage::Pages);
    entered();
    name_->setFocus();
}

void ComparablesTab::library()
{
    if (!common::hasTool(QStringLiteral("comparable-all")))
        return;
    // The library closes and opens the comparable table again while it runs.
    model_->setFrozen(true);
    try {
        common::runTool(QStringLiteral("comparable-all"));
    } catch (...) {
        model_->setFrozen(false);
        throw;
    }
    model_->setFrozen(false);
    entered();
}

void ComparablesTab::addPicture()
{
    // The picker opens in the appraisal's picture folder and puts the program's folder back.
    if (onOwnComparable(rows().session()) && images::forms::add_pictco1(rows(), this))
        rows().changed(QStringLiteral("comparable"), "image");
    loadPicture();
}

void ComparablesTab::deletePicture()
{
    if (rows().write(QStringLiteral("comparable"), "image", QString()))
        loadPicture();
}

void ComparablesTab::toggleLink()
{
    const bool show = !path_->isVisible();
    path_->setVisible(show);
    pathCaption_->setVisible(show);
    viewLink_->setText(show ? QStringLiteral("Hide Link") : QStringLiteral("View Link"));
    viewLink_->setToolTip(show ? QStringLiteral("Click here to hide the image link")
                               : QStringLiteral("Click here to view the image link"));
}

void ComparablesTab::pictureClicked()
{
    store::Session &session = rows().session();
    if (!onOwnComparable(session) || session.area("comparable").text("image").trimmed().isEmpty()) {
        common::warning(QStringLiteral("No image to view"),
                        "Sorry " + session.var(QStringLiteral("_appraisername")).toString() +
                            ", There is no image to preview.  Add an image first.");
        return;
    }
    images::forms::showpict(platform::os::resolveCaseInsensitive(frame::text(session, QStringLiteral("_cp4"))), this);
}

void ComparablesTab::dropped(const QStringList &files)
{
    if (!dropComparablePicture(rows().session(), files))
        return;
    rows().changed(QStringLiteral("comparable"), "image");
    loadPicture();
}

void ComparablesTab::pickDate()
{
    const std::optional<QDate> picked = binding::pickDate(rows().session());
    if (!picked || !picked->isValid())
        return; // Escape keeps the date
    rows().write(QStringLiteral("comparable"), "date", platform::dbf::Date::fromQDate(*picked));
}

void ComparablesTab::loadPicture()
{
    store::Session &session = rows().session();
    if (!session.isOpen(QStringLiteral("comparable")))
        return;
    frame::comparablerefreshimage(session);
    const QString path = onOwnComparable(session) ? frame::text(session, QStringLiteral("_cp4")).trimmed() : QString();
    const bool missing = !path.isEmpty() && !frame::fileExists(path);
    // Read from disk again: a picture changed outside shows as it is now.
    picture_->showFile(path.isEmpty() || missing ? QString() : platform::os::resolveCaseInsensitive(path));
    missing_->setVisible(missing);
}

} // namespace workspace::objects::forms
