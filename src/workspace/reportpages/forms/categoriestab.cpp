#include "workspace/reportpages/forms/categoriestab.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "objtools/arearows.h"
#include "objtools/forms/areamodel.h"
#include "objtools/forms/delconfirm.h"
#include "shell/errorhandler.h"
#include "workspace/frame/forms/appraisalwindow.h"
#include "workspace/objects/objectrules.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace workspace::reportpages::forms {

using workspace::forms::Rule;

namespace {

// A list of names with a show box: the name is typed in place, the box
// ticked in place; both are written at once.
class ListModel : public objtools::forms::AreaModel {
public:
    ListModel(store::Rows &rows, const QString &alias, QObject *parent)
        : AreaModel(
              rows, alias,
              {objtools::forms::textColumn(QString(), "category", 0, true), objtools::forms::GridColumn{QStringLiteral("Show"), {}, {}, Qt::AlignCenter}},
              [&rows, alias] { return objtools::visibleRows(rows.area(alias)); }, parent)
    {
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.column() != 1)
            return AreaModel::data(index, role);
        if (role == Qt::CheckStateRole) {
            const uint32_t r = recnoAt(index.row());
            if (r == 0)
                return {};
            return rows().area(alias()).table().value(r, "show").toBool() ? Qt::Checked : Qt::Unchecked;
        }
        return role == Qt::TextAlignmentRole ? QVariant::fromValue(Qt::Alignment(Qt::AlignCenter)) : QVariant();
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (index.column() != 1 || role != Qt::CheckStateRole)
            return AreaModel::setData(index, value, role);
        const uint32_t r = recnoAt(index.row());
        if (r == 0)
            return false;
        if (rows().recno(alias()) != r || !rows().atRow(alias()))
            rows().go(alias(), r);
        if (!rows().write(alias(), "show", value.toInt() == Qt::Checked))
            return false;
        emit dataChanged(index, index);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = AreaModel::flags(index);
        if (index.column() == 1)
            f = (f & ~Qt::ItemIsEditable) | Qt::ItemIsUserCheckable;
        return f;
    }
};

// Knows the editor of the cell being typed into, so "Save" can write it first.
class NameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *e = QStyledItemDelegate::createEditor(parent, option, index);
        editor = e;
        return e;
    }
    // Writes what is typed and closes the editor.
    void finish()
    {
        QWidget *e = editor.data();
        editor.clear();
        // An editor the view closed already (the focus left it) waits to be deleted, hidden.
        if (e && e->isVisible()) {
            emit commitData(e);
            emit closeEditor(e);
        }
    }
    mutable QPointer<QWidget> editor;
};

const char *sideName(Side side)
{
    return side == Side::Categories ? "Category" : "Subcategory";
}

} // namespace

CategoriesTab::CategoriesTab(store::Rows &rows, workspace::forms::AppraisalWindow *window, QWidget *parent)
    : WorkspacePage(parent), rows_(rows), window_(window)
{
    setObjectName(QString::fromLatin1(kCategoriesPage));
    sides_[0].side = Side::Categories;
    sides_[1].side = Side::Subcategories;
    auto *layout = new QHBoxLayout(this);
    for (SideControls &c : sides_)
        layout->addWidget(buildSide(c, this), 1);
    // The switch's caption is the appraisal's word as the workspace opened.
    const SideCaptions words = sideCaptions(rows.session(), Side::Categories);
    sides_[0].use->setText(words.useSwitch);
    sides_[1].use->setToolTip(QStringLiteral("Check this box to use subcategories on this appraisal"));
    caption();
    applySwitches();
}

void CategoriesTab::run(const QString &control, const std::function<void()> &handler)
{
    shell::runAction(QStringLiteral("appraisal"), control, handler);
}

QWidget *CategoriesTab::buildSide(SideControls &c, QWidget *parent)
{
    using workspace::forms::button;
    const bool cats = c.side == Side::Categories;
    const QString one = QString::fromLatin1(sideName(c.side));
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    c.heading = workspace::forms::heading(QString(), box);
    c.heading->setObjectName(QStringLiteral("lblHeading") + one);
    c.instruction = workspace::forms::note(QString(), box);
    c.note = workspace::forms::note(QString(), box);
    layout->addWidget(c.heading);
    layout->addWidget(c.instruction);
    c.grid = new QTableView(box);
    c.grid->setObjectName(QStringLiteral("grd") + one);
    c.model = new ListModel(rows_, listAlias(c.side), c.grid);
    objtools::forms::followArea(c.grid, c.model);
    c.grid->setItemDelegate(new NameDelegate(c.grid));
    c.grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    c.grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    c.grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    c.grid->verticalHeader()->setDefaultSectionSize(20);
    c.grid->setMinimumHeight(260);
    layout->addWidget(c.grid, 1);
    layout->addWidget(c.note);

    auto *buttons = new QHBoxLayout;
    const QString suffix = cats ? QString() : QStringLiteral("Sub");
    c.selectAll = button(QStringLiteral("cmdSelectAll") + suffix, QStringLiteral("Select All"),
                         cats ? QStringLiteral("Click here to select all categories")
                              : QStringLiteral("Click here to show all on the object screen"),
                         box);
    c.unselectAll = button(QStringLiteral("cmdUnselectAll") + suffix, QStringLiteral("Unselect All"),
                           cats ? QStringLiteral("Click here to unselect all categories")
                                : QStringLiteral("Click here to unselect all from showing on the object screen"),
                           box);
    c.add = button(QStringLiteral("cmdAdd") + one, QString(), cats ? QStringLiteral("Click here to add a new category") : QString(), box);
    c.remove = button(QStringLiteral("cmdDelete") + one, QString(),
                      cats ? QStringLiteral("Click here to delete the selected category")
                           : QStringLiteral("Click here to delete the selected subcategory"),
                      box);
    c.save = button(QStringLiteral("cmdSave") + one, QStringLiteral("Save"),
                    cats ? QStringLiteral("Click here to save a new category")
                         : QStringLiteral("Click here to save a new subcategory added"),
                    box);
    c.save->setVisible(false);
    for (QPushButton *b : {c.selectAll, c.unselectAll, c.add, c.save, c.remove})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    c.use = workspace::forms::checkBox(cats ? QStringLiteral("chkUseCategories") : QStringLiteral("chkUseSubcategories"),
                                       QString(), QString(), box);
    workspace::binding::bindCheck(rows_, c.use, "preferences", cats ? "use_cat" : "use_sub")->afterWrite =
        [this, cats] {
            if (cats)
                categoriesSwitched();
            else
                subcategoriesSwitched();
        };
    layout->addWidget(c.use);

    SideControls *side = &c;
    auto wire = [this](QPushButton *b, std::function<void()> handler) {
        connect(b, &QPushButton::clicked, this,
                [this, b, handler] { run(b->objectName() + QStringLiteral(".Click"), handler); });
    };
    wire(c.selectAll, [this, side] { showAll(*side, true); });
    wire(c.unselectAll, [this, side] { showAll(*side, false); });
    wire(c.add, [this, side] { add(*side); });
    wire(c.save, [this, side] { save(*side); });
    wire(c.remove, [this, side] { remove(*side); });
    return box;
}

void CategoriesTab::caption()
{
    for (SideControls &c : sides_) {
        const SideCaptions words = sideCaptions(rows_.session(), c.side);
        c.heading->setText(words.heading);
        c.instruction->setText(words.instruction);
        c.note->setText(words.note);
        c.model->setHeader(0, words.nameColumn);
        c.grid->setAccessibleName(words.heading);
        c.add->setText(words.addButton);
        c.remove->setText(words.deleteButton);
        if (c.side == Side::Subcategories)
            c.use->setText(words.useSwitch);
    }
}

void CategoriesTab::applySwitches()
{
    sides_[1].use->setEnabled(rows_.value(QStringLiteral("preferences"), "use_cat").toBool());
}

void CategoriesTab::showAll(SideControls &c, bool shown)
{
    reportpages::showAll(rows_.session(), c.side, shown);
    c.model->reload();
    rows_.moved(listAlias(c.side));
}

void CategoriesTab::add(SideControls &c)
{
    addEntry(rows_.session(), c.side);
    c.model->reload();
    rows_.moved(listAlias(c.side));
    c.add->setVisible(false);
    c.save->setVisible(true);
    for (QPushButton *b : {c.remove, c.selectAll, c.unselectAll})
        b->setEnabled(false);
    const int row = c.model->rowOf(rows_.recno(listAlias(c.side)));
    if (row >= 0) {
        const QModelIndex name = c.model->index(row, 0);
        c.grid->setFocus();
        c.grid->setCurrentIndex(name);
        c.grid->edit(name);
    }
}

void CategoriesTab::save(SideControls &c)
{
    // A name being typed is written before the list moves.
    static_cast<NameDelegate *>(c.grid->itemDelegate())->finish();
    c.grid->setCurrentIndex(QModelIndex());
    rows_.goTop(listAlias(c.side));
    c.model->reload();
    c.add->setVisible(true);
    c.save->setVisible(false);
    for (QPushButton *b : {c.remove, c.selectAll, c.unselectAll})
        b->setEnabled(true);
    c.add->setFocus();
}

void CategoriesTab::remove(SideControls &c)
{
    const QString alias = listAlias(c.side);
    const QString name = rows_.value(alias, "category").toString().trimmed();
    const QString variable = c.side == Side::Categories ? QStringLiteral("_cattodelete") : QStringLiteral("_subcattodelete");
    rows_.setVar(variable, name);
    const DeleteTexts texts = deleteTexts(c.side);
    store::Session &session = rows_.session();
    const Side side = c.side;
    objtools::forms::ConfirmDeleteDialog dialog(
        c.side == Side::Categories ? QStringLiteral("delconfirmcategory") : QStringLiteral("delconfirmsubcategory"),
        texts.caption, texts.question, [&session, side] { deleteEntry(session, side); }, this);
    // The name of the entry in a box of its own, as the question names it.
    auto *nameBox = new QLineEdit(name, &dialog);
    nameBox->setObjectName(QStringLiteral("txtName"));
    nameBox->setReadOnly(true);
    nameBox->setAccessibleName(QStringLiteral("Name"));
    if (auto *layout = qobject_cast<QVBoxLayout *>(dialog.layout()))
        layout->insertWidget(1, nameBox);
    dialog.exec();
    rows_.setVar(variable, QString());
    c.model->reload();
    rows_.moved(alias);
    c.add->setFocus();
}

void CategoriesTab::categoriesSwitched()
{
    workspace::objects::categoriesSwitched(rows_.session());
    rows_.refreshAll();
    applySwitches();
    if (window_)
        window_->reapply(Rule::Categories);
}

void CategoriesTab::subcategoriesSwitched()
{
    reportpages::subcategoriesSwitched(rows_.session());
    rows_.refreshAll();
    if (window_)
        window_->reapply(Rule::Categories);
}

void CategoriesTab::selected()
{
    for (SideControls &c : sides_) {
        c.model->reload();
        objtools::forms::markAreaRow(c.grid, c.model);
    }
    caption();
    applySwitches();
}

void CategoriesTab::left()
{
    for (SideControls &c : sides_)
        if (!c.save->isHidden())
            run(c.save->objectName() + QStringLiteral(".Click"), [this, &c] { save(c); });
}

void CategoriesTab::reapply(Rule rule)
{
    if (rule == Rule::Categories)
        applySwitches();
    else if (rule == Rule::Captions)
        caption();
}

} // namespace workspace::reportpages::forms
