#include "objtools/forms/maintenancegrids.h"

#include "objtools/arearows.h"
#include "shell/errorhandler.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace objtools::forms {

namespace {

// The comparables' description: several lines in every row, edited in a
// box of several lines.
class MultiLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *box = new QPlainTextEdit(parent);
        box->setTabChangesFocus(true);
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QPlainTextEdit *>(editor)->setPlainText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QPlainTextEdit *>(editor)->toPlainText(), Qt::EditRole);
    }
};

std::vector<GridColumn> setColumns(store::Rows &rows)
{
    std::vector<GridColumn> out;
    const auto &st = rows.area(QStringLiteral("objectset")).table().structure();
    for (int i = 0; i < st.count(); ++i)
        out.push_back(rawColumn(st.field(i), true));
    return out;
}

std::vector<GridColumn> comparableColumns()
{
    GridColumn pk = textColumn(QStringLiteral("Primary Key"), "pk");
    pk.alignment = Qt::AlignRight | Qt::AlignVCenter;
    GridColumn id = textColumn(QStringLiteral("Object ID"), "id", 0, true);
    id.alignment = pk.alignment;
    GridColumn serial = textColumn(QStringLiteral("Serial No."), "serialno");
    serial.alignment = pk.alignment;
    return {pk,
            id,
            textColumn(QStringLiteral("Own Object ID"), "id_own", 0, true),
            serial,
            textColumn(QStringLiteral("Name"), "name", 0, true),
            textColumn(QStringLiteral("Description"), "desc", 0, true),
            textColumn(QStringLiteral("Value Type"), "valuetype", 0, true)};
}

} // namespace

MaintenanceGrid::MaintenanceGrid(store::Rows &rows, Kind kind, QWidget *parent)
    : QDialog(parent),
      rows_(rows),
      alias_(kind == Kind::SetDetails ? QStringLiteral("objectset") : QStringLiteral("comparable"))
{
    const bool sets = kind == Kind::SetDetails;
    setObjectName(sets ? QStringLiteral("edit_set") : QStringLiteral("edit_comparables"));
    setWindowTitle(sets ? QStringLiteral("Delete Set Details") : QStringLiteral("Edit Comparables"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setModal(true);
    resize(900, 480);
    auto *layout = new QVBoxLayout(this);
    auto *caution = new QLabel(QStringLiteral("Please use caution, you are editing the data directly"), this);
    caution->setObjectName(QStringLiteral("lblCaution"));
    layout->addWidget(caution);

    rows.goTop(alias_);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdRows"));
    platform::dbf::Cursor &area = rows.area(alias_);
    model_ = new AreaModel(
        rows, alias_, sets ? setColumns(rows) : comparableColumns(), [&area] { return visibleRows(area); }, this);
    followArea(grid_, model_);
    if (!sets) {
        grid_->setItemDelegateForColumn(5, new MultiLineDelegate(grid_));
        grid_->setWordWrap(true);
        grid_->verticalHeader()->setDefaultSectionSize(grid_->verticalHeader()->defaultSectionSize() * 3);
        grid_->setColumnWidth(5, 320);
    }
    layout->addWidget(grid_, 1);

    auto *buttons = new QHBoxLayout;
    auto *remove =
        new QPushButton(sets ? QStringLiteral("Delete Set Detail") : QStringLiteral("Delete Comparable"), this);
    remove->setObjectName(QStringLiteral("cmdDelete"));
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(remove, &QPushButton::clicked, this, [this, close] {
        shell::runAction(objectName(), QStringLiteral("cmdDelete.Click"), [this] { deleteCurrent(); });
        close->setFocus();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void MaintenanceGrid::deleteCurrent()
{
    platform::dbf::Cursor &area = rows_.area(alias_);
    if (!area.atRow())
        return;
    area.deleteRow();
    model_->reload();
    rows_.moved(alias_);
}

void edit_set(store::Rows &rows, QWidget *parent)
{
    MaintenanceGrid grid(rows, MaintenanceGrid::Kind::SetDetails, parent);
    grid.exec();
}

void edit_comparables(store::Rows &rows, QWidget *parent)
{
    MaintenanceGrid grid(rows, MaintenanceGrid::Kind::Comparables, parent);
    grid.exec();
}

void browseguid(store::Rows &rows, QWidget *parent)
{
    QDialog window(parent);
    window.setObjectName(QStringLiteral("browseguid"));
    window.setWindowTitle(QStringLiteral("Press ESC key to close"));
    window.resize(480, 420);
    auto *layout = new QVBoxLayout(&window);
    auto *grid = new QTableView(&window);
    grid->setObjectName(QStringLiteral("grdGuid"));
    platform::dbf::Cursor &object = rows.area(QStringLiteral("object"));
    auto *model = new AreaModel(
        rows, QStringLiteral("object"),
        {textColumn(QStringLiteral("Id"), "id"), textColumn(QStringLiteral("Guid"), "guid")},
        [&object] { return visibleRows(object); }, &window);
    model->setReadOnly(true);
    followArea(grid, model);
    grid->setColumnWidth(1, 320);
    layout->addWidget(grid);
    window.exec();
}

} // namespace objtools::forms
