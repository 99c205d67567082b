#include "objtools/forms/browsegrids.h"

#include "objtools/arearows.h"
#include "objtools/browsecolumns.h"
#include "shell/errorhandler.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace objtools::forms {

using platform::dbf::Cursor;
using platform::dbf::Table;

namespace {

std::vector<GridColumn> gridColumns(const store::Session &session, BrowseGrid grid)
{
    std::vector<GridColumn> out;
    for (const BrowseColumn &c : browseColumns(session, grid))
        out.push_back(c.money ? moneyColumn(c.header, c.field, c.editable)
                              : textColumn(c.header, c.field, c.chars, c.editable));
    return out;
}

} // namespace

BrowseObjectsDialog::BrowseObjectsDialog(store::Rows &rows, bool byCategory, QWidget *parent)
    : QDialog(parent), rows_(rows), byCategory_(byCategory)
{
    store::Session &session = rows.session();
    setObjectName(byCategory ? QStringLiteral("gridform3") : QStringLiteral("gridform1"));
    setWindowTitle(byCategory ? byCategoryTitle(session) : QStringLiteral("Browse Objects"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    resize(1000, 560);

    auto *layout = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    layout->addLayout(body);
    if (byCategory) {
        auto *side = new QVBoxLayout;
        auto *caption = new QLabel(byCategoryListCaption(session), this);
        caption->setObjectName(QStringLiteral("lblCategory"));
        side->addWidget(caption);
        categories_ = new QListWidget(this);
        categories_->setObjectName(QStringLiteral("lstCategory"));
        Cursor &category = session.area("category");
        category.goTop();
        rows.moved(QStringLiteral("category"));
        categoryRows_ = visibleRows(category);
        for (uint32_t r : categoryRows_)
            categories_->addItem(category.table().value(r, "category").toString().trimmed());
        side->addWidget(categories_);
        body->addLayout(side);
    }
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdObjects"));
    grid_->setShowGrid(true);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    model_ = new AreaModel(
        rows, QStringLiteral("object"), gridColumns(session, byCategory ? BrowseGrid::ByCategory : BrowseGrid::Objects),
        [this] { return listed(); }, this);
    if (!byCategory)
        model_->setReadOnly(true);
    followArea(grid_, model_);
    body->addWidget(grid_, 1);
    connect(model_, &AreaModel::headerClicked, this, [this](int column) {
        shell::runAction(objectName(), QStringLiteral("Grid1.Header.Click"), [this, column] { orderBy(column); });
    });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    if (categories_) {
        connect(categories_, &QListWidget::currentRowChanged, this, [this](int row) {
            shell::runAction(objectName(), QStringLiteral("List1.InteractiveChange"),
                             [this, row] { categoryChosen(row); });
        });
        if (!categoryRows_.empty())
            categories_->setCurrentRow(0);
        else
            model_->reload();
    }
}

std::vector<uint32_t> BrowseObjectsDialog::listed()
{
    Cursor &object = rows_.area(QStringLiteral("object"));
    const std::string order = order_.empty() ? (byCategory_ ? std::string("category") : object.order()) : order_;
    if (!byCategory_)
        return visibleRows(object, order);
    const int row = categories_ ? categories_->currentRow() : -1;
    if (row < 0 || row >= int(categoryRows_.size()))
        return {};
    const QString chosen = rows_.area(QStringLiteral("category"))
                               .table()
                               .value(categoryRows_[size_t(row)], "category")
                               .toString()
                               .trimmed();
    return visibleRows(object, order, [chosen](Table &t, uint32_t r) {
        return t.value(r, "category").toString().trimmed() == chosen;
    });
}

void BrowseObjectsDialog::orderBy(int column)
{
    if (column == 0) {
        const bool own = rows_.area(QStringLiteral("preferences")).value("use_number").toBool();
        order_ = own ? "id_own" : "id";
        model_->reload();
        if (const uint32_t first = model_->recnoAt(0))
            rows_.go(QStringLiteral("object"), first);
    } else if (column == 1) {
        order_ = "category";
        model_->reload();
    }
}

void BrowseObjectsDialog::categoryChosen(int row)
{
    if (row >= 0 && row < int(categoryRows_.size()))
        rows_.go(QStringLiteral("category"), categoryRows_[size_t(row)]);
    model_->reload();
    // The grid starts on the category's first object.
    if (const uint32_t first = model_->recnoAt(0))
        rows_.go(QStringLiteral("object"), first);
}

void BrowseObjectsDialog::done(int result)
{
    // What is typed into a cell still open is written before the dialog goes.
    if (QWidget *editor = grid_->focusWidget(); editor && editor != grid_)
        grid_->setFocus();
    if (byCategory_) {
        store::Session &session = rows_.session();
        Cursor &object = session.area("object");
        const bool shown = object.atRow() && model_->rowOf(object.recno()) >= 0;
        session.releaseVar(QStringLiteral("_catrecno"));
        session.setVar(QStringLiteral("_catrecno"),
                       QVariant::fromValue<qlonglong>(shown ? object.value("id").toInt() : 0));
    }
    QDialog::done(result);
}

void gridform1(store::Rows &rows, QWidget *parent)
{
    BrowseObjectsDialog dialog(rows, false, parent);
    dialog.exec();
}

void gridform3(store::Rows &rows, QWidget *parent)
{
    BrowseObjectsDialog dialog(rows, true, parent);
    dialog.exec();
}

} // namespace objtools::forms
