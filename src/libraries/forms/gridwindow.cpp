#include "libraries/forms/gridwindow.h"

#include "binding/forms/controls.h"
#include "libraries/forms/parts.h"
#include "objtools/arearows.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace libraries::forms {

GridWindow::GridWindow(store::Rows &rows, const QString &name, const QString &caption, const QString &alias,
                       std::vector<objtools::forms::GridColumn> columns, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    withoutCloseBox(this);
    setModal(true);
    resize(760, 460);
    rows.goTop(alias);
    auto *layout = new QVBoxLayout(this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdBrowse"));
    grid_->setAccessibleName(caption);
    grid_->setAlternatingRowColors(true);
    model_ = new objtools::forms::AreaModel(
        rows, alias, std::move(columns), [&rows, alias] { return objtools::visibleRows(rows.area(alias)); }, grid_);
    objtools::forms::followArea(grid_, model_);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setWordWrap(false);
    grid_->setTextElideMode(Qt::ElideNone);
    grid_->resizeColumnsToContents();
    layout->addWidget(grid_, 1);
    below_ = new QVBoxLayout;
    layout->addLayout(below_);
    auto *close = workspace::forms::button(QStringLiteral("cmdClose"), QStringLiteral("Close"), QString(), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    grid_->setFocus();
}

} // namespace libraries::forms
