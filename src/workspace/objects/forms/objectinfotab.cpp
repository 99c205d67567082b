#include "workspace/objects/forms/objectinfotab.h"

#include "libraries/forms/autotextbox.h"

#include "binding/captions.h"
#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/forms/picturebox.h"
#include "binding/objectroutines.h"
#include "binding/services.h"
#include "binding/variables.h"
#include "common/messages.h"
#include "common/tools.h"
#include "images/forms/pickers.h"
#include "images/forms/slottools.h"
#include "images/outside.h"
#include "images/pictures.h"
#include "objtools/arearows.h"
#include "objtools/forms/areamodel.h"
#include "shell/errorhandler.h"
#include "shell/helpers/forms/helptopic.h"
#include "workspace/frame/statistics.h"
#include "workspace/objects/forms/boundcontrols.h"
#include "workspace/objects/forms/commandbar.h"
#include "workspace/objects/forms/fieldboxes.h"
#include "workspace/objects/forms/objectspage.h"
#include "workspace/objects/navigation.h"
#include "workspace/objects/objectrules.h"
#include "workspace/objects/reportformat.h"
#include "workspace/objects/valuations.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace workspace::objects::forms {

using namespace workspace::binding;
using platform::dbf::Cursor;
using platform::dbf::Table;
using platform::dbf::Value;
using workspace::forms::button;
using workspace::forms::checkBox;
using workspace::forms::lineEdit;
using workspace::forms::pictureButton;

namespace {


// The entries of a list table (`category`, `scategory`, `appraiserinfo`) as
// its work area offers them, in its order and under its filter.
QStringList entries(store::Rows &rows, const char *alias, const char *field)
{
    QStringList out;
    if (!rows.isOpen(QString::fromLatin1(alias)))
        return out;
    Cursor &area = rows.area(QString::fromLatin1(alias));
    for (uint32_t r : objtools::visibleRows(area))
        out << area.table().value(r, field).toString().trimmed();
    return out;
}

QString nthName(const char *stem, int n)
{
    return n == 0 ? QString::fromLatin1(stem) : QString::fromLatin1(stem) + QString::number(n);
}

// The up and down arrows `Spinner1`: up does what Previous does, down what Next does.
class ObjectSpinner : public QAbstractSpinBox {
public:
    ObjectSpinner(ObjectsPage &page, QWidget *parent) : QAbstractSpinBox(parent), page_(page)
    {
        setObjectName(QStringLiteral("Spinner1"));
        setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        setReadOnly(true);
        setFixedWidth(36);
        setFocusPolicy(Qt::NoFocus);
    }
    void stepBy(int steps) override
    {
        // The page's own bar: the fast entry tab has buttons of the same names.
        QPushButton *target = page_.commandBar()->button(steps > 0 ? "cmdPrev" : "cmdNext");
        if (target && target->isEnabled())
            target->click();
    }

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    ObjectsPage &page_;
};

} // namespace

ObjectInfoTab::ObjectInfoTab(store::Rows &rows, ObjectsPage &page, QWidget *parent) : QWidget(parent), rows_(rows), page_(page)
{
    setObjectName(QStringLiteral("Page1"));
    boxFormat_.fill(true);
    build();
    applySettings();
    refreshLabels();
    refreshFieldWeights();
    refreshValues();
    refreshPicture();
    const store::Session &session = rows.session();
    formatNoteShown_ = reportNoteShown(session.area("preferences").text("report_f"));
    formatNote_->setVisible(formatNoteShown_);
    setEmptyNoteShown(frame::count(session, QStringLiteral("_notdeletedobj")) == 0);
    setFilterLabelShown(frame::count(session, QStringLiteral("_isfilterset")) == 1);
    filterOptions_[0]->setChecked(true);
    applyInputs();
}

void ObjectInfoTab::build()
{
    store::Session &session = rows_.session();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *body = new QWidget(scroll);
    scroll->setWidget(body);
    auto *page = new QVBoxLayout(body);

    emptyNote_ = workspace::forms::note(
        QStringLiteral("There are no objects yet added to this appraisal.  Click the Add New button - plus sign - on "
                       "the toolbar to begin adding objects to this appraisal."),
        body);
    emptyNote_->setObjectName(QStringLiteral("lblNoObjects"));
    emptyNote_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0); font-weight: bold;"));
    page->addWidget(emptyNote_);

    auto *columns = new QHBoxLayout;
    page->addLayout(columns, 1);

    // Left: numbers, categories and the thirteen descriptive boxes.
    auto *left = new QGridLayout;
    columns->addLayout(left, 3);
    int row = 0;
    idCaption_ = new QLabel(body);
    idCaption_->setObjectName(QStringLiteral("lblObjectId"));
    id_ = lineEdit(QStringLiteral("txtId"), QString(), body);
    bindShown(rows_, id_, "object", "id", [](const Value &v) { return QString::number(v.toInt()); });
    ownId_ = lineEdit(QStringLiteral("txtIdOwn"), QStringLiteral("Enter Object ID-up to 30 characters"), body);
    bindOwnNumber(rows_, ownId_);
    id_->setMaximumWidth(110);
    ownId_->setMaximumWidth(200);
    idCaption_->setBuddy(id_);
    ownId_->setAccessibleName(ownId_->toolTip());
    auto *identity = new QHBoxLayout;
    identity->addWidget(id_);
    identity->addWidget(ownId_);
    sortCaption_ = new QLabel(QStringLiteral("Sort Key:"), body);
    sortCaption_->setObjectName(QStringLiteral("lblSortKey"));
    sortKey_ = lineEdit(QStringLiteral("txtSortKey"), QStringLiteral("Enter Sort Key-up to 60 characters"), body);
    sortCaption_->setBuddy(sortKey_);
    bindText(rows_, sortKey_, "object", "sort_key");
    identity->addWidget(sortCaption_);
    identity->addWidget(sortKey_, 1);
    auto *help =
        new workspace::forms::LinkLabel(QStringLiteral("lblHelp"), QStringLiteral("What is Object Information?"), body);
    help->setEnabled(helpAvailable());
    connect(help, &workspace::forms::LinkLabel::clicked, this, [this] {
        shell::runAction(QStringLiteral("appraisal"), QStringLiteral("lblHelp.Click"),
                         [this] { shell::helpers::forms::openHelp(rows_.session(), 1000); });
    });
    identity->addWidget(help);
    left->addWidget(idCaption_, row, 0);
    left->addLayout(identity, row, 1, 1, 2);
    ++row;

    auto categoryRow = [&](QLabel *&caption, QComboBox *&list, QCheckBox *&lock, const char *listName,
                           const char *lockName, const char *tip, const char *alias, const char *field) {
        caption = new QLabel(body);
        list = new QComboBox(body);
        caption->setBuddy(list);
        list->setObjectName(QString::fromLatin1(listName));
        list->setToolTip(QString::fromLatin1(tip));
        list->setMaxVisibleItems(25);
        new ListBinding(rows_, list, "object", field, [this, alias] { return entries(rows_, alias, "category"); });
        lock = checkBox(QString::fromLatin1(lockName), QStringLiteral("Lock"), QString(), body);
        lock->setEnabled(false);
        left->addWidget(caption, row, 0);
        left->addWidget(list, row, 1);
        left->addWidget(lock, row, 2);
        ++row;
    };
    categoryRow(categoryCaption_, category_, categoryLock_, "Combo1", "Check2", "Select the category ", "category",
                "category");
    categoryRow(subcategoryCaption_, subcategory_, subcategoryLock_, "Combo2", "Check3", "Select the subcategory ",
                "scategory", "subcat");
    connect(categoryLock_, &QCheckBox::clicked, this, &ObjectInfoTab::categoryLockClicked);
    connect(subcategoryLock_, &QCheckBox::clicked, this, &ObjectInfoTab::subcategoryLockClicked);

    const auto &fields = frame::descriptiveFields();
    for (int i = 0; i < 13; ++i) {
        boxCaptions_[size_t(i)] = new QLabel(body);
        boxCaptions_[size_t(i)]->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(fields[size_t(i)].object));
        libraries::forms::XedtAutotext *box =
            autotextBox(rows_, frame::descriptiveEditorName(i), fields[size_t(i)].object,
                        QStringLiteral("Double click to edit in larger window"), body);
        box->setLines(i == 8 ? 5 : 2);
        binding::bindingOf(box)->afterWrite = [this] { refreshFieldWeights(); };
        autotextCaption(boxCaptions_[size_t(i)], box);
        boxes_[size_t(i)] = box;
        boxCaptions_[size_t(i)]->setBuddy(box);
        left->addWidget(boxCaptions_[size_t(i)], row, 0, Qt::AlignTop);
        left->addWidget(box, row, 1, 1, 2);
        ++row;
    }
    formatNote_ = workspace::forms::note(
        QStringLiteral("Based on the report format selected, the fields that do not print on that specific report "
                       "format are disabled. Choose a different report format if needed."),
        body);
    formatNote_->setObjectName(QStringLiteral("Text32"));
    formatNote_->setToolTip(QStringLiteral("Report formats E,F,G,and H only print specific fields.  See the Report "
                                           "Settings tab for more details."));
    left->addWidget(formatNote_, row++, 0, 1, 3);

    // Right: picture 1, the object lists, the valuations and the other fields.
    auto *right = new QVBoxLayout;
    columns->addLayout(right, 2);

    auto *pictureGroup = new QGroupBox(QStringLiteral("Image 1 Preview"), body);
    auto *pictureLayout = new QHBoxLayout(pictureGroup);
    auto *pictureColumn = new QVBoxLayout;
    picture_ = new images::forms::PictureBox(pictureGroup);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setToolTip(QStringLiteral("Click on image to view in larger window"));
    picture_->setAccessibleName(QStringLiteral("Image 1 Preview"));
    picture_->setFixedSize(240, 180);
    pictureMissing_ = workspace::forms::note(
        QStringLiteral("There is an image linked but the image file cannot be found on your system. Open the Images "
                       "tab and click the View Links button to correct."),
        pictureGroup);
    pictureMissing_->setObjectName(QStringLiteral("lblImageMissing"));
    pictureMissing_->setFixedWidth(240);
    pictureColumn->addWidget(picture_);
    pictureColumn->addWidget(pictureMissing_);
    pictureLayout->addLayout(pictureColumn);
    auto *tools = new QVBoxLayout;
    addPicture_ =
        pictureButton(QStringLiteral("cmdAddPict"), QStringLiteral("addpict.bmp"), QStyle::SP_FileDialogNewFolder,
                      QStringLiteral("Click here to add an image to this object"), pictureGroup);
    deletePicture_ = pictureButton(QStringLiteral("cmdDeletePict"), QStringLiteral("delpict.bmp"), QStyle::SP_TrashIcon,
                                   QStringLiteral("Click here to delete the image from this object"), pictureGroup);
    caption_ = button(QStringLiteral("cmdCaption"), QStringLiteral("Enter Caption 1"),
                      QStringLiteral("Click here to enter the caption"), pictureGroup);
    editPicture_ =
        pictureButton(QStringLiteral("cmdEditPict"), QStringLiteral("editpict.bmp"), QStyle::SP_FileDialogContentsView,
                      QStringLiteral("Click here to edit this image "), pictureGroup);
    rotate_ = pictureButton(QStringLiteral("cmdRotate"), QStringLiteral("rotate.bmp"), QStyle::SP_BrowserReload,
                            QStringLiteral("Rotate Image"), pictureGroup);
    alert_ =
        pictureButton(QStringLiteral("cmdPictAlert"), QStringLiteral("alert.bmp"), QStyle::SP_MessageBoxWarning,
                      QStringLiteral("Warning, Image 1 is over 500kb in file size.  This may cause slow printing.  "
                                     "Recommendation is to have images at 1024 x 768 in size or lower."),
                      pictureGroup);
    for (QPushButton *b : {addPicture_, deletePicture_, caption_, editPicture_, rotate_, alert_}) {
        b->setMaximumWidth(130);
        tools->addWidget(b);
    }
    tools->addStretch();
    pictureLayout->addLayout(tools);
    right->addWidget(pictureGroup);
    connect(picture_, &images::forms::PictureBox::clicked, this, &ObjectInfoTab::pictureClicked);
    connect(picture_, &images::forms::PictureBox::dropped, this, &ObjectInfoTab::picturesDropped);
    auto guarded = [this](const char *what, void (ObjectInfoTab::*handler)()) {
        return [this, what, handler] {
            shell::runAction(QStringLiteral("appraisal"), QString::fromLatin1(what),
                             [this, handler] { (this->*handler)(); });
        };
    };
    connect(addPicture_, &QPushButton::clicked, this, guarded("cmdAddPict.Click", &ObjectInfoTab::addPicture));
    connect(deletePicture_, &QPushButton::clicked, this, guarded("cmdDeletePict.Click", &ObjectInfoTab::deletePicture));
    connect(caption_, &QPushButton::clicked, this, guarded("cmdCaption.Click", &ObjectInfoTab::editCaption));
    connect(editPicture_, &QPushButton::clicked, this, guarded("cmdEditPict.Click", &ObjectInfoTab::editPicture));
    connect(rotate_, &QPushButton::clicked, this, guarded("cmdRotate.Click", &ObjectInfoTab::rotatePicture));

    auto *lists = new QGroupBox(QStringLiteral("Object List-Read Only-click to display"), body);
    auto *listLayout = new QHBoxLayout(lists);
    const QString typeHeader = frame::caption(session, frame::descriptiveFields().front());
    Cursor &object = session.area("object");
    auto listed = [&object] { return objtools::visibleRows(object); };
    byNumber_ = new QTableView(lists);
    byNumber_->setObjectName(QStringLiteral("Grid1"));
    byNumber_->setAccessibleName(QStringLiteral("Object List by ID"));
    byNumberModel_ = new objtools::forms::AreaModel(
        rows_, QStringLiteral("object"),
        {objtools::forms::textColumn(QStringLiteral("ID"), "id"), objtools::forms::textColumn(typeHeader, "type", 25)},
        listed, byNumber_);
    byNumberModel_->setReadOnly(true);
    byOwnNumber_ = new QTableView(lists);
    byOwnNumber_->setObjectName(QStringLiteral("Grid2"));
    byOwnNumber_->setAccessibleName(QStringLiteral("Object List by own ID"));
    byOwnNumberModel_ = new objtools::forms::AreaModel(rows_, QStringLiteral("object"),
                                                       {objtools::forms::textColumn(QStringLiteral("ID"), "id_own"),
                                                        objtools::forms::textColumn(typeHeader, "type", 25)},
                                                       listed, byOwnNumber_);
    byOwnNumberModel_->setReadOnly(true);
    for (QTableView *grid : {byNumber_, byOwnNumber_}) {
        objtools::forms::followArea(grid, grid == byNumber_ ? byNumberModel_ : byOwnNumberModel_, [this] {
            shell::runAction(QStringLiteral("appraisal"), QStringLiteral("Grid1.AfterRowColChange"),
                             [this] { page_.afterMove(); });
        });
        grid->setFocusPolicy(Qt::ClickFocus); // not reached with the Tab key
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->verticalHeader()->setDefaultSectionSize(20);
        grid->setMinimumHeight(150);
        listLayout->addWidget(grid, 1);
    }
    auto *listTools = new QVBoxLayout;
    find_ = pictureButton(QStringLiteral("cmdFindById"), QStringLiteral("find.bmp"), QStyle::SP_FileDialogContentsView,
                          QStringLiteral("Click here to find an object by id"), lists);
    connect(find_, &QPushButton::clicked, this, [this] {
        shell::runAction(QStringLiteral("appraisal"), QStringLiteral("cmdFindById.Click"),
                         [this] { page_.findById(); });
    });
    spinner_ = new ObjectSpinner(page_, lists);
    listTools->addWidget(find_);
    listTools->addWidget(spinner_);
    listTools->addStretch();
    listLayout->addLayout(listTools);
    right->addWidget(lists);

    auto *values = new QGridLayout;
    right->addLayout(values);
    eachHeader_ = new QLabel(QStringLiteral("Each"), body);
    eachHeader_->setObjectName(QStringLiteral("lblEach"));
    calcHeader_ = new QLabel(QStringLiteral("Calc"), body);
    calcHeader_->setObjectName(QStringLiteral("lblCalc"));
    values->addWidget(eachHeader_, 0, 2);
    values->addWidget(calcHeader_, 0, 3);
    for (int n = 0; n < 5; ++n) {
        valueCaptions_[size_t(n)] = new QLabel(body);
        valueCaptions_[size_t(n)]->setObjectName(nthName("lblValue", n));
        values_[size_t(n)] = lineEdit(nthName("txtValue", n), QStringLiteral("Enter appraised value"), body);
        bindMoney(rows_, values_[size_t(n)], "object", frame::valuationAmount(n));
        valueEach_[size_t(n)] = lineEdit(nthName("txtValEach", n), QString(), body);
        Binding *each = bindMoney(rows_, valueEach_[size_t(n)], "object", frame::valuationField("val_each", n));
        each->afterWrite = [this, n] {
            shell::runAction(QStringLiteral("appraisal"), QStringLiteral("txtValEach.LostFocus"), [this, n] {
                valueEachLeft(rows_.session(), n);
                rows_.changed(QStringLiteral("object"), frame::valuationAmount(n));
            });
        };
        valueCaptions_[size_t(n)]->setBuddy(values_[size_t(n)]);
        valueEach_[size_t(n)]->setAccessibleName(QStringLiteral("Value %1 each").arg(n + 1));
        calc_[size_t(n)] = checkBox(nthName("chkCalcVal", n), QString(), QString(), body);
        calc_[size_t(n)]->setAccessibleName(QStringLiteral("Calculate value %1 from the quantity").arg(n + 1));
        Binding *calc = bindCheck(rows_, calc_[size_t(n)], "object", frame::valuationField("use_calc", n));
        calc->afterWrite = [this, n] {
            shell::runAction(QStringLiteral("appraisal"), QStringLiteral("chkCalcVal.Click"),
                             [this, n] { calcTicked(n); });
        };
        values->addWidget(valueCaptions_[size_t(n)], n + 1, 0);
        values->addWidget(values_[size_t(n)], n + 1, 1);
        values->addWidget(valueEach_[size_t(n)], n + 1, 2);
        values->addWidget(calc_[size_t(n)], n + 1, 3);
    }
    int vrow = 6;
    auto *quantityCaption = new QLabel(QStringLiteral("Quantity:"), body);
    values->addWidget(quantityCaption, vrow, 0);
    quantity_ = lineEdit(QStringLiteral("txtQuantity"), QStringLiteral("Enter the quantity of items "), body);
    quantityCaption->setBuddy(quantity_);
    bindWhole(rows_, quantity_, "object", "quantity", 0, 9999, [this] {
        shell::runAction(QStringLiteral("appraisal"), QStringLiteral("txtQuantity.LostFocus"), [this] {
            quantityLeft(rows_.session());
            for (int n = 0; n < 5; ++n)
                rows_.changed(QStringLiteral("object"), frame::valuationAmount(n));
        });
    });
    values->addWidget(quantity_, vrow++, 1);
    auto *weightCaption = new QLabel(QStringLiteral("Weight:"), body);
    values->addWidget(weightCaption, vrow, 0);
    weight_ = lineEdit(QStringLiteral("txtWeight"), QStringLiteral("Enter the weight of this item"), body);
    weightCaption->setBuddy(weight_);
    bindDecimal(rows_, weight_, "object", "weight", 2);
    weightUnit_ = new QComboBox(body);
    weightUnit_->setObjectName(QStringLiteral("cboWeight"));
    weightUnit_->setToolTip(QStringLiteral("Select the weight measurement"));
    weightUnit_->setAccessibleName(QStringLiteral("Weight measurement"));
    bindChoice(rows_, weightUnit_, "object", "wmeas", {"DWT", "Grams", "Lbs", "Oz", "Troy Oz"});
    values->addWidget(weight_, vrow, 1);
    values->addWidget(weightUnit_, vrow++, 2, 1, 2);
    setNote_ = workspace::forms::note(
        QStringLiteral("The quantity and value are from the set details.  Open the set details tab to view."), body);
    setNote_->setObjectName(QStringLiteral("lblSetNote"));
    values->addWidget(setNote_, vrow++, 0, 1, 4);

    auto *acquiredCaption = new QLabel(QStringLiteral("Date Acquired:"), body);
    values->addWidget(acquiredCaption, vrow, 0);
    acquired_ = lineEdit(QStringLiteral("txtAcqDate"), QStringLiteral("Enter the date"), body);
    acquiredCaption->setBuddy(acquired_);
    bindDate(rows_, acquired_, "object", "acq_date");
    calendar_ = pictureButton(QStringLiteral("cmdAcqDate"), QStringLiteral("calendar.bmp"),
                              QStyle::SP_FileDialogDetailedView, QString(), body);
    calendar_->setAccessibleName(QStringLiteral("Calendar for the date acquired"));
    connect(calendar_, &QPushButton::clicked, this, [this] {
        shell::runAction(QStringLiteral("appraisal"), QStringLiteral("cmdAcqDate.Click"),
                         [this] { pickAcquisitionDate(); });
    });
    values->addWidget(acquired_, vrow, 1);
    values->addWidget(calendar_, vrow++, 2);
    auto *spellCaption = new QLabel(QStringLiteral("Last Spell Check:"), body);
    values->addWidget(spellCaption, vrow, 0);
    lastSpell_ = lineEdit(QStringLiteral("txtLastSpell"),
                          QStringLiteral("This is the date this object was last spell checked.  Read only"), body);
    spellCaption->setBuddy(lastSpell_);
    bindShown(rows_, lastSpell_, "object", "last_spell", [](const Value &v) {
        const platform::dbf::DateTime t = v.toDateTime();
        return t.empty() ? QString() : QLocale().toString(t.toQDateTime(), QLocale::ShortFormat);
    });
    values->addWidget(lastSpell_, vrow++, 1, 1, 3);
    indexCaption_ = new QLabel(QStringLiteral("Index Name:"), body);
    indexCaption_->setObjectName(QStringLiteral("lblIndexName"));
    indexName_ = lineEdit(QStringLiteral("txtIndexName"),
                          QStringLiteral("Enter the name for this object or select a field at the right.  This is used "
                                         "in the index and the value summary report sections."),
                          body);
    bindText(rows_, indexName_, "object", "idxentry")->afterWrite = [this] { refreshFieldWeights(); };
    fieldList_ = new QComboBox(body);
    fieldList_->setObjectName(QStringLiteral("Combo3"));
    fieldList_->setToolTip(QStringLiteral("Select a field to use the first 100 characters as the name"));
    fieldList_->setAccessibleName(QStringLiteral("Field for the index name"));
    indexCaption_->setBuddy(indexName_);
    fieldList_->setMaxVisibleItems(18);
    if (session.isOpen(QStringLiteral("objectfieldnames"))) {
        Cursor &names = session.area("objectfieldnames");
        for (uint32_t r : objtools::liveRows(names.table()))
            fieldList_->addItem(names.table().value(r, "name").toString().trimmed(),
                                names.table().value(r, "orgname").toString().trimmed());
    }
    fieldList_->setCurrentIndex(-1);
    connect(fieldList_, &QComboBox::activated, this, [this](int index) {
        shell::runAction(QStringLiteral("appraisal"), QStringLiteral("Combo3.InteractiveChange"),
                         [this, index] { chooseIndexField(index); });
    });
    values->addWidget(indexCaption_, vrow, 0);
    values->addWidget(indexName_, vrow, 1, 1, 2);
    values->addWidget(fieldList_, vrow++, 3);
    makerBio_ = checkBox(QStringLiteral("chkIncMaker"),
                         QStringLiteral("Include Maker Bio in Addendum (If in Artist/Maker library)"),
                         QStringLiteral("Checking this box will include this object when you perform an Artist/Maker "
                                        "addendum build if the artist or maker is found in any field on the object"),
                         body);
    bindCheck(rows_, makerBio_, "object", "inc_maker");
    values->addWidget(makerBio_, vrow++, 0, 1, 4);

    // Multi-user mode: who appraises the object, whether it is done, and the ready-made filters.
    appraiserCaption_ = new QLabel(QStringLiteral("Veririzev:"), body);
    appraiser_ = new QComboBox(body);
    appraiser_->setObjectName(QStringLiteral("cboAppraisedBy"));
    appraiser_->setToolTip(QStringLiteral("Select the appraiser that is appraising this object"));
    appraiserCaption_->setBuddy(appraiser_);
    appraiser_->setMaxVisibleItems(10);
    new ListBinding(rows_, appraiser_, "object", "appraiser",
                    [this] { return entries(rows_, "appraiserinfo", "name"); });
    complete_ = checkBox(QStringLiteral("chkComplete"), QStringLiteral("Appraisal Complete"), QString(), body);
    bindCheck(rows_, complete_, "object", "complete");
    values->addWidget(appraiserCaption_, vrow, 0);
    values->addWidget(appraiser_, vrow, 1, 1, 2);
    values->addWidget(complete_, vrow++, 3);
    filters_ = new QGroupBox(QStringLiteral("Filters"), body);
    filters_->setObjectName(QStringLiteral("grpFilters"));
    auto *filterLayout = new QGridLayout(filters_);
    const char *options[] = {"All Objects (default)", "All Objects-Completed", "All Objects-Not Completed",
                             "Mine-All Objects",      "Mine-Completed",        "Mine-Not Completed"};
    for (int i = 0; i < 6; ++i) {
        auto *option = new QRadioButton(QString::fromLatin1(options[i]), filters_);
        option->setObjectName(QStringLiteral("optFilter%1").arg(i + 1));
        filterLayout->addWidget(option, i % 3, i / 3);
        connect(option, &QRadioButton::clicked, this, [this, i] {
            shell::runAction(QStringLiteral("appraisal"), QStringLiteral("optFilters.Click"),
                             [this, i] { page_.filterOption(i + 1); });
        });
        filterOptions_[size_t(i)] = option;
    }
    right->addWidget(filters_);

    filterLabel_ = new QLabel(QStringLiteral("<---Filter Set-Click to Remove Filter"), body);
    filterLabel_->setObjectName(QStringLiteral("lblFilterSet"));
    filterLabel_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0); font-weight: bold;"));
    right->addWidget(filterLabel_);
    right->addStretch();

    const bool multi = session.multi;
    for (QWidget *w : std::initializer_list<QWidget *>{appraiserCaption_, appraiser_, complete_, filters_})
        w->setVisible(multi);
}

void ObjectInfoTab::applySettings()
{
    store::Session &session = rows_.session();
    Cursor &prefs = session.area("preferences");
    const bool own = prefs.value("use_number").toBool();
    const bool items = prefs.value("p_itm_obj").toBool();
    idCaption_->setText(items ? QStringLiteral("Item #:") : QStringLiteral("Object ID:"));
    id_->setVisible(!own);
    ownId_->setVisible(own);
    byNumber_->setVisible(!own);
    byOwnNumber_->setVisible(own);
    const bool sort = prefs.value("use_sort").toBool();
    sortCaption_->setVisible(sort);
    sortKey_->setVisible(sort);
    const bool categories = prefs.value("use_cat").toBool();
    const bool subcategories = prefs.value("use_sub").toBool();
    categoryCaption_->setVisible(categories);
    category_->setVisible(categories);
    subcategoryCaption_->setVisible(subcategories);
    subcategory_->setVisible(subcategories);
    subcategoryLock_->setVisible(subcategories);
}

void ObjectInfoTab::refreshLabels()
{
    store::Session &session = rows_.session();
    const auto &fields = frame::descriptiveFields();
    for (int i = 0; i < 13; ++i)
        boxCaptions_[size_t(i)]->setText(frame::fieldCaption(session, fields[size_t(i)]));
    categoryCaption_->setText(frame::fieldCaption(session, frame::categoryField()));
    // The subcategory list's own standard caption.
    const QString sub = session.area("labels").text("scat").trimmed();
    subcategoryCaption_->setText(sub.isEmpty() ? QStringLiteral("SubCategory:") : sub + ':');
}

void ObjectInfoTab::refreshFieldWeights()
{
    store::Session &session = rows_.session();
    const auto &fields = frame::descriptiveFields();
    for (int i = 0; i < 13; ++i)
        setBold(boxCaptions_[size_t(i)], frame::fieldFilled(session, fields[size_t(i)].object));
    setBold(indexCaption_, frame::fieldFilled(session, "idxentry"));
}

void ObjectInfoTab::refreshValues()
{
    const ValuationView view = valuationView(rows_.session());
    for (int n = 0; n < 5; ++n) {
        const ValuationRow &row = view.rows[size_t(n)];
        valueCaptions_[size_t(n)]->setText(row.caption);
        for (QWidget *w : std::initializer_list<QWidget *>{valueCaptions_[size_t(n)], values_[size_t(n)]})
            w->setVisible(row.shown);
        calc_[size_t(n)]->setVisible(row.shown && row.calcShown);
        valueEach_[size_t(n)]->setVisible(row.shown && row.eachShown);
        values_[size_t(n)]->setReadOnly(row.valueReadOnly);
        // A value box that cannot be typed into is skipped by the Tab key.
        values_[size_t(n)]->setFocusPolicy(row.valueReadOnly ? Qt::ClickFocus : Qt::StrongFocus);
    }
    eachHeader_->setVisible(view.eachHeader);
    calcHeader_->setVisible(view.calcHeader);
    quantity_->setReadOnly(view.quantityReadOnly);
    setNote_->setVisible(rows_.value(QStringLiteral("object"), "use_set").toBool());
}

void ObjectInfoTab::calcTicked(int n)
{
    store::Session &session = rows_.session();
    const bool on = rows_.value(QStringLiteral("object"), frame::valuationField("use_calc", n)).toBool();
    calculationTicked(session, n, on);
    rows_.changed(QStringLiteral("object"), frame::valuationAmount(n));
    const ValuationView view = valuationView(session);
    const ValuationRow &row = view.rows[size_t(n)];
    valueEach_[size_t(n)]->setVisible(row.shown && on);
    eachHeader_->setVisible(on);
    values_[size_t(n)]->setReadOnly(row.valueReadOnly);
    values_[size_t(n)]->setFocusPolicy(row.valueReadOnly ? Qt::ClickFocus : Qt::StrongFocus);
    if (n > 0)
        calcHeader_->setVisible(on);
}

void ObjectInfoTab::refreshPicture()
{
    store::Session &session = rows_.session();
    const PictureDisplay shown = showSlot(session, 1);
    picture_->setVisible(!shown.missing);
    pictureMissing_->setVisible(shown.missing);
    picture_->showFile(shown.file);
    refreshAlert();
}

void ObjectInfoTab::refreshAlert()
{
    alert_->setVisible(frame::count(rows_.session(), QStringLiteral("_img1large")) == 1);
}

void ObjectInfoTab::reloadLists()
{
    byNumberModel_->reload();
    byOwnNumberModel_->reload();
}

void ObjectInfoTab::setListsFrozen(bool frozen)
{
    byNumberModel_->setFrozen(frozen);
    byOwnNumberModel_->setFrozen(frozen);
}

void ObjectInfoTab::reloadCategoryLists()
{
    for (QComboBox *box : {category_, subcategory_})
        if (auto *list = dynamic_cast<ListBinding *>(bindingOf(box)))
            list->fill();
}

void ObjectInfoTab::applyReportFormat()
{
    const std::optional<ReportFormatRule> rule = reportFormatRule(rows_.session().area("preferences").text("report_f"));
    if (rule) {
        boxFormat_ = rule->enabled;
        formatNoteShown_ = rule->noteShown;
    }
    // Formats that set nothing leave the note as it was, whoever touched it since.
    formatNote_->setVisible(formatNoteShown_);
    applyInputs();
}

void ObjectInfoTab::enableAllBoxes()
{
    boxFormat_.fill(true);
}

void ObjectInfoTab::applyInputs()
{
    const bool on = page_.inputsOn();
    for (QWidget *w : std::initializer_list<QWidget *>{ownId_, sortKey_, quantity_, acquired_, weight_, weightUnit_,
                                                       appraiser_, complete_, indexName_, fieldList_})
        w->setEnabled(on);
    category_->setEnabled(on && !categoryLock_->isChecked());
    subcategory_->setEnabled(on && !subcategoryLock_->isChecked());
    for (int i = 0; i < 13; ++i)
        boxes_[size_t(i)]->setEnabled(on && boxFormat_[size_t(i)]);
    for (int n = 0; n < 5; ++n) {
        values_[size_t(n)]->setEnabled(on);
        valueEach_[size_t(n)]->setEnabled(on);
        calc_[size_t(n)]->setEnabled(on);
    }
    calendar_->setEnabled(on && calendarAvailable());
}

void ObjectInfoTab::setListsEnabled(bool on)
{
    byNumber_->setEnabled(on);
    byOwnNumber_->setEnabled(on);
}

void ObjectInfoTab::setFindEnabled(bool on)
{
    find_->setEnabled(on);
}

void ObjectInfoTab::setPictureButtonsEnabled(bool on)
{
    addPicture_->setEnabled(on);
    caption_->setEnabled(on);
    editPicture_->setEnabled(on);
    deletePicture_->setEnabled(on);
    alert_->setEnabled(on);
}

void ObjectInfoTab::setEmptyNoteShown(bool shown)
{
    emptyNote_->setVisible(shown);
}

void ObjectInfoTab::setFilterLabelShown(bool shown)
{
    filterLabel_->setVisible(shown);
}

void ObjectInfoTab::categoryLockClicked(bool on)
{
    store::Session &session = rows_.session();
    frame::setCount(session, QStringLiteral("_lock"), on ? 1 : 0);
    if (on)
        frame::setText(session, QStringLiteral("_lockcategory"),
                       rows_.value(QStringLiteral("object"), "category").toString().trimmed());
    applyInputs();
}

void ObjectInfoTab::subcategoryLockClicked(bool on)
{
    store::Session &session = rows_.session();
    frame::setCount(session, QStringLiteral("_slock"), on ? 1 : 0);
    if (on)
        frame::setText(session, QStringLiteral("_lockscategory"),
                       rows_.value(QStringLiteral("object"), "subcat").toString().trimmed());
    applyInputs();
}

void ObjectInfoTab::unlockCategory()
{
    categoryLock_->setChecked(false);
    categoryLock_->setEnabled(false);
    frame::setCount(rows_.session(), QStringLiteral("_lock"), 0);
    applyInputs();
}

void ObjectInfoTab::unlockSubcategory()
{
    subcategoryLock_->setChecked(false);
    subcategoryLock_->setEnabled(false);
    frame::setCount(rows_.session(), QStringLiteral("_slock"), 0);
    applyInputs();
}

void ObjectInfoTab::focusForNew()
{
    if (rows_.session().area("preferences").value("use_number").toBool())
        ownId_->setFocus();
    else if (categoryLock_->isChecked())
        boxes_[0]->setFocus();
    else
        category_->setFocus();
}

void ObjectInfoTab::focusForEdit()
{
    if (rows_.session().area("preferences").value("use_number").toBool())
        ownId_->setFocus();
    else
        category_->setFocus();
}

void ObjectInfoTab::pictureClicked()
{
    shell::runAction(QStringLiteral("appraisal"), QStringLiteral("Image1.Click"),
                     [this] { images::forms::viewSlot(rows_, 1, this); });
}

void ObjectInfoTab::picturesDropped(const QStringList &files)
{
    shell::runAction(QStringLiteral("appraisal"), QStringLiteral("Image1.OLEDragDrop"), [this, files] {
        if (!dropPicture(rows_.session(), 1, files))
            return;
        rows_.changed(QStringLiteral("object"), "image1");
        // The box shows the file; nothing else is refreshed.
        picture_->setVisible(true);
        pictureMissing_->setVisible(false);
        picture_->showFile(files.first());
    });
}

void ObjectInfoTab::addPicture()
{
    images::forms::add_pict(rows_, 1, this);
    page_.refresh(ObjectsPage::Images | ObjectsPage::ImageSize);
}

void ObjectInfoTab::deletePicture()
{
    if (objects::deletePicture(rows_.session(), 1))
        rows_.changed(QStringLiteral("object"), "image1");
    page_.refresh(ObjectsPage::Images | ObjectsPage::ImageSize);
}

void ObjectInfoTab::editCaption()
{
    images::forms::editSlotCaption(rows_, 1, this);
    page_.refresh(ObjectsPage::Images);
}

void ObjectInfoTab::editPicture()
{
    store::Session &session = rows_.session();
    if (rows_.value(QStringLiteral("object"), "image1").toString().trimmed().isEmpty()) {
        common::status(QStringLiteral("No image to edit....."), 2000);
    } else {
        images::imageeditSlot(session, 1);
        frame::stoimage(session);
    }
    page_.refresh(ObjectsPage::Images);
}

void ObjectInfoTab::rotatePicture()
{
    objects::rotatePicture(rows_.session(), 1);
    page_.refresh(ObjectsPage::Images);
}

void ObjectInfoTab::chooseIndexField(int index)
{
    if (index < 0)
        return;
    indexNameFrom(rows_.session(), fieldList_->itemData(index).toString());
    rows_.changed(QStringLiteral("object"), "idxentry");
    const QSignalBlocker quiet(fieldList_);
    fieldList_->setCurrentIndex(-1);
    refreshFieldWeights();
    indexName_->setFocus();
}

void ObjectInfoTab::pickAcquisitionDate()
{
    const std::optional<QDate> picked = pickDate(rows_.session());
    if (!picked || !picked->isValid())
        return; // Escape keeps the date
    rows_.write(QStringLiteral("object"), "acq_date", platform::dbf::Date::fromQDate(*picked));
}

} // namespace workspace::objects::forms
