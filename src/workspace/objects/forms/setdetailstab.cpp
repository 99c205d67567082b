#include "workspace/objects/forms/setdetailstab.h"

#include "libraries/forms/autotextbox.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/objectroutines.h"
#include "binding/services.h"
#include "objtools/browsecolumns.h"
#include "objtools/forms/areamodel.h"
#include "shell/errorhandler.h"
#include "workspace/objects/forms/grids.h"

#include <QCheckBox>
#include <QEvent>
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

using objtools::forms::GridColumn;
using platform::dbf::Decimal;
using platform::dbf::Table;

namespace {

enum Column { Description, Each, Quantity, Extended };

// An amount as the set grid shows it: thousands separators, two decimals, no currency sign.
QString amountText(const Decimal &amount)
{
    return objtools::moneyText(amount).remove('$');
}

std::vector<GridColumn> itemColumns()
{
    GridColumn description = objtools::forms::textColumn(QStringLiteral("Set Item Description"), "desc", 0, true);
    GridColumn each;
    each.header = QStringLiteral("Value Each");
    each.field = "priceeach";
    each.text = [](Table &t, uint32_t r) { return amountText(t.value(r, "priceeach").toDecimal()); };
    each.alignment = Qt::AlignRight | Qt::AlignVCenter;
    GridColumn quantity = objtools::forms::textColumn(QStringLiteral("Quantity"), "quantity", 0, true);
    quantity.alignment = Qt::AlignRight | Qt::AlignVCenter;
    GridColumn extended;
    extended.header = QStringLiteral("Extended");
    extended.text = [](Table &t, uint32_t r) {
        return amountText(extendedValue(t.value(r, "quantity").toInt(), t.value(r, "priceeach").toDecimal()));
    };
    extended.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return {description, each, quantity, extended};
}

} // namespace

SetDetailsTab::SetDetailsTab(store::Rows &rows, QWidget *parent) : InnerTab(rows, parent), sets_(rows.session())
{
    store::Session &session = rows.session();
    auto *page = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    page->addLayout(top);
    number_ = numberBoxes(rows, this, QStringLiteral("txtSetId"), QStringLiteral("txtSetIdOwn"));
    top->addWidget(number_.caption);
    top->addWidget(number_.id);
    top->addWidget(number_.ownId);
    top->addSpacing(24);
    typeCaption_ = new QLabel(typeCaption(session), this);
    typeCaption_->setObjectName(QStringLiteral("lblSetType"));
    type_ = typeBox(rows, QStringLiteral("txtSetType"), typeCaption_, this);
    type_->setFocusPolicy(Qt::ClickFocus); // skipped by the Tab key
    top->addWidget(typeCaption_, 0, Qt::AlignTop);
    top->addWidget(type_, 1);

    switch_ = workspace::forms::checkBox(QStringLiteral("Check1"), QStringLiteral("Values for this come from a set"),
                                         QStringLiteral("Check this box to enter values from set information"), this);
    binding::bindCheck(rows, switch_, QStringLiteral("object"), "use_set")->afterWrite = [this] {
        run("Check1.Click", [this] { switched(switch_->isChecked()); });
    };
    page->addWidget(switch_);
    page->addWidget(workspace::forms::note(
        QStringLiteral("To have the value and quantity for this object calculated from the set details, click the "
                       "checkbox above."),
        this));

    auto *titleRow = new QGridLayout;
    page->addLayout(titleRow);
    auto *titleCaption = new QLabel(QStringLiteral("Enter Title for Set Details"), this);
    title_ = workspace::forms::lineEdit(QStringLiteral("txtSetTitle"),
                                        QStringLiteral("Enter the title for this object set details.  Prints at top of "
                                                       "set details report section page"),
                                        this);
    title_->setMaxLength(254);
    binding::showFocusColours(rows, title_);
    title_->installEventFilter(this);
    titleCaption->setBuddy(title_);
    titleRow->addWidget(titleCaption, 0, 0);
    titleRow->addWidget(title_, 0, 1);
    titleRow->addWidget(new QLabel(QStringLiteral("254 characters max."), this), 0, 2);

    grid_ = new SkippingTableView(this, {Extended});
    grid_->setObjectName(QStringLiteral("grdSet"));
    grid_->setAccessibleName(QStringLiteral("Set items"));
    model_ = new objtools::forms::AreaModel(rows, QStringLiteral("objectset"), itemColumns(),
                                            [this] { return sets_.items(); }, grid_);
    objtools::forms::followArea(grid_, model_);
    grid_->verticalHeader()->setVisible(false); // no delete mark, no record mark
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    auto *delegate = new BoundedCellDelegate(grid_);
    delegate->setRule(Description, {254, QString()});
    Decimal largest;
    Decimal::parse(kMaxPriceEach, largest);
    delegate->setRule(Each, {13, QStringLiteral("^[\\d,]{0,10}(\\.\\d{0,2})?$"), largest});
    delegate->setRule(Quantity, {4, QStringLiteral("^\\d{0,4}$")});
    delegate->afterCommit = [this](int column) {
        if (column == Each || column == Quantity)
            run("grdSet.LostFocus", [this] { rollUp(); });
    };
    grid_->setItemDelegate(delegate);
    QHeaderView *header = grid_->horizontalHeader();
    header->setSectionResizeMode(Description, QHeaderView::Stretch);
    fitColumn(grid_, Each, QStringLiteral("99,999,999.99"));
    fitColumn(grid_, Quantity, QStringLiteral("9999"));
    fitColumn(grid_, Extended, QStringLiteral("999,999,999.99"));
    page->addWidget(grid_, 1);

    auto *totals = new QHBoxLayout;
    page->addLayout(totals);
    auto total = [&](const char *name, const char *caption, const QString &widest) {
        auto *label = new QLabel(QString::fromLatin1(caption), this);
        auto *box = workspace::forms::lineEdit(QString::fromLatin1(name), QString(), this);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(widest) + 16);
        label->setBuddy(box);
        totals->addWidget(label);
        totals->addWidget(box);
        return box;
    };
    totals->addStretch();
    totalQuantity_ = total("txtTotalQty", "Total Quantity", QStringLiteral("99999"));
    totalValue_ = total("txtTotalValue", "Total Value", QStringLiteral("99,999,999.99"));

    auto *buttons = new QHBoxLayout;
    page->addLayout(buttons);
    add_ = workspace::forms::button(QStringLiteral("cmdAddNewSet"), QStringLiteral("&Add New Set Item"), QString(), this);
    save_ = workspace::forms::button(QStringLiteral("cmdSaveSet"), QStringLiteral("Save Set &Item"), QString(), this);
    save_->setDefault(true);
    undo_ = workspace::forms::button(QStringLiteral("cmdUndoSet"), QStringLiteral("&Undo"), QString(), this);
    delete_ = workspace::forms::button(QStringLiteral("cmdDeleteSet"), QStringLiteral("Delete Set Item"), QString(), this);
    for (QPushButton *b : {add_, save_, undo_, delete_})
        buttons->addWidget(b);
    buttons->addStretch();
    connect(add_, &QPushButton::clicked, this, [this] { run("cmdAddNewSet.Click", [this] { addItem(); }); });
    connect(save_, &QPushButton::clicked, this, [this] { run("cmdSaveSet.Click", [this] { saveItem(); }); });
    connect(undo_, &QPushButton::clicked, this, [this] { run("cmdUndoSet.Click", [this] { undoItem(); }); });
    connect(delete_, &QPushButton::clicked, this, [this] { run("cmdDeleteSet.Click", [this] { deleteItem(); }); });
    page->addWidget(workspace::forms::note(
        QStringLiteral("To add items in the set, click the Add New button. Enter the item description, price each, and "
                       "the quantity.  Then click the save button.  To delete an item in the set, click on the item "
                       "and then click the Delete button."),
        this));

    // Another object, or items changed elsewhere (a bulk replace): shown afresh.
    connect(&rows, &store::Rows::positionChanged, this, [this](const QString &alias) {
        if (alias == QLatin1String("object")) {
            adding_ = 0;
            model_->reload();
            redraw();
        }
    });
    connect(&rows, &store::Rows::valueChanged, this, [this](const QString &alias, const QString &field) {
        if (alias == QLatin1String("objectset") || (alias == QLatin1String("object") && field == QLatin1String("use_set")))
            redraw();
    });
    connect(&rows, &store::Rows::everythingChanged, this, &SetDetailsTab::redraw);
    redraw();
}

void SetDetailsTab::run(const char *control, const std::function<void()> &handler)
{
    shell::runAction(QStringLiteral("appraisal"), QString::fromLatin1(control), handler);
}

bool SetDetailsTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == title_ && event->type() == QEvent::FocusOut)
        run("txtSetTitle.LostFocus", [this] { titleLeft(); });
    return InnerTab::eventFilter(watched, event);
}

void SetDetailsTab::entered()
{
    rollUp();
}

void SetDetailsTab::left()
{
    saveItem();
}

void SetDetailsTab::refreshed(ObjectsPage::Routines routines)
{
    if (routines & (ObjectsPage::SetGrid | ObjectsPage::SetDetail | ObjectsPage::Pages))
        redraw();
}

void SetDetailsTab::inputsChanged()
{
    applyStates();
}

void SetDetailsTab::reapply(workspace::forms::Rule rule)
{
    if (rule == workspace::forms::Rule::Numbering)
        number_.apply(rows().session());
    else if (rule == workspace::forms::Rule::Captions)
        typeCaption_->setText(typeCaption(rows().session()));
}

void SetDetailsTab::rollUp()
{
    if (page()) {
        page()->refresh(ObjectsPage::SetGrid | ObjectsPage::SetDetail);
        return;
    }
    if (sets_.rollUp(inputsOn())) {
        rows().changed(QStringLiteral("object"), "value");
        rows().changed(QStringLiteral("object"), "quantity");
    }
    redraw();
}

void SetDetailsTab::switched(bool on)
{
    if (on) {
        sets_.becomeSet();
        rows().changed(QStringLiteral("object"), "value");
    } else {
        sets_.stopBeingSet();
        for (const char *field : {"use_set", "value", "quantity"})
            rows().changed(QStringLiteral("object"), field);
        model_->reload();
    }
    if (page())
        page()->refresh(ObjectsPage::SetDetail);
    redraw();
    if (sets_.isSet())
        title_->setFocus();
}

void SetDetailsTab::addItem()
{
    adding_ = sets_.addItem(title_->text());
    rows().moved(QStringLiteral("objectset"));
    model_->reload();
    applyStates();
    const int row = model_->rowOf(adding_);
    if (row >= 0) {
        const QModelIndex cell = model_->index(row, Description);
        grid_->setCurrentIndex(cell);
        grid_->setFocus();
        grid_->edit(cell);
    }
}

void SetDetailsTab::saveItem()
{
    if (QWidget *editor = grid_->focusWidget(); editor && grid_->isAncestorOf(editor))
        grid_->setFocus(); // the open cell writes first
    sets_.storeTitle(title_->text());
    adding_ = 0;
    applyStates();
    add_->setFocus();
    rollUp();
}

void SetDetailsTab::undoItem()
{
    sets_.undoAdd(adding_);
    adding_ = 0;
    rows().moved(QStringLiteral("objectset"));
    model_->reload();
    redraw();
    add_->setFocus();
}

void SetDetailsTab::deleteItem()
{
    if (sets_.deleteCurrentItem()) {
        rows().changed(QStringLiteral("objectset"), "desc");
        model_->reload();
        // The work area stood on the deleted row: back on one of the object's.
        frame::setdetailsgridenable(rows().session(), false);
        rows().moved(QStringLiteral("objectset"));
    }
    redraw();
    grid_->setFocus();
}

void SetDetailsTab::titleLeft()
{
    rows().setVar(QStringLiteral("_settitle"), title_->text());
    sets_.storeTitle(title_->text());
}

void SetDetailsTab::redraw()
{
    store::Session &session = rows().session();
    if (!session.isOpen(QStringLiteral("objectset")) || !session.isOpen(QStringLiteral("object")))
        return;
    if (!title_->hasFocus())
        title_->setText(sets_.isSet() ? sets_.title() : QString());
    redrawTotals();
    number_.apply(session);
    applyStates();
}

void SetDetailsTab::redrawTotals()
{
    // Worked out from the items each time, so a change made elsewhere never leaves them stale.
    const SetSums sums = sets_.isSet() ? sets_.sums() : SetSums{};
    totalQuantity_->setText(QString::number(sums.quantity));
    totalValue_->setText(amountText(sums.value));
}

void SetDetailsTab::applyStates()
{
    const bool on = inputsOn();
    const bool set = sets_.isSet();
    const bool editable = on && set;
    switch_->setEnabled(on && rows().session().area("object").atRow());
    model_->setReadOnly(!editable);
    title_->setEnabled(set);
    title_->setReadOnly(!editable);
    add_->setVisible(adding_ == 0);
    delete_->setVisible(adding_ == 0);
    save_->setVisible(adding_ != 0);
    undo_->setVisible(adding_ != 0);
    add_->setEnabled(editable);
    delete_->setEnabled(editable);
    type_->setEnabled(on);
}

} // namespace workspace::objects::forms
