#include "libraries/forms/editautotext.h"

#include "binding/services.h"
#include "libraries/autotext.h"
#include "objtools/arearows.h"
#include "objtools/forms/areamodel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace libraries::forms {

using objtools::forms::AreaModel;
using objtools::forms::GridColumn;
using objtools::forms::textColumn;

EditAutotextWindow::EditAutotextWindow(store::Rows &rows, QWidget *parent) : QWidget(parent, Qt::Window), rows_(rows)
{
    setObjectName(QStringLiteral("editautotext"));
    setWindowTitle(QStringLiteral("Edit Auto Text"));
    setAttribute(Qt::WA_DeleteOnClose);
    store::Session &session = rows.session();
    if (session.isOpen(QStringLiteral("stdtext")))
        session.area("stdtext").goTop();

    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    layout->addLayout(left, 1);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdAutotext"));
    grid_->setAccessibleName(QStringLiteral("Autotext entries"));
    GridColumn id = textColumn(QStringLiteral("ID"), "itxtpk");
    id.alignment = Qt::AlignRight | Qt::AlignVCenter;
    GridColumn word = textColumn(QStringLiteral("Auto Text Word"), "ctxttext", 0, true);
    GridColumn code = textColumn(QStringLiteral("Field"), "ctxtcode");
    model_ = new AreaModel(rows, QStringLiteral("stdtext"), {id, word, code}, [&rows] {
        // Record order, deleted entries left out.
        if (!rows.isOpen(QStringLiteral("stdtext")))
            return std::vector<uint32_t>{};
        return objtools::visibleRows(rows.area(QStringLiteral("stdtext")), std::string());
    }, grid_);
    objtools::forms::followArea(grid_, model_);
    objtools::forms::fitColumn(grid_, 0, QStringLiteral("99999"));
    objtools::forms::fitColumn(grid_, 1, QString(60, QLatin1Char('x')));
    objtools::forms::fitColumn(grid_, 2, QStringLiteral("WWW"));
    grid_->setMinimumWidth(grid_->horizontalHeader()->length() + 60);
    left->addWidget(grid_, 1);
    auto *buttons = new QHBoxLayout;
    auto *remove = new QPushButton(QStringLiteral("Delete Selected"), this);
    remove->setObjectName(QStringLiteral("cmdDelete"));
    remove->setAutoDefault(false);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setAutoDefault(false);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(close);
    left->addLayout(buttons);
    connect(remove, &QPushButton::clicked, this,
            [this, remove] { workspace::binding::handled(remove, QStringLiteral("Click"), [this] { deleteSelected(); }); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *right = new QVBoxLayout;
    layout->addLayout(right);
    auto *heading = new QLabel(QStringLiteral("Field Legend"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    right->addWidget(heading);
    for (const AutotextCode &c : autotextCodes())
        right->addWidget(new QLabel(QString::fromLatin1(c.legend), this));
    auto *instruction = new QLabel(
        QStringLiteral("Here you can edit or delete the autotext entries for each field on the object screen.  To edit "
                       "click in the Word field and make the changes.  To delete, click a row and click the Delete "
                       "button."),
        this);
    instruction->setWordWrap(true);
    instruction->setMaximumWidth(260);
    right->addSpacing(12);
    right->addWidget(instruction);
    right->addStretch();
    resize(820, 480);
}

void EditAutotextWindow::deleteSelected()
{
    if (!rows_.isOpen(QStringLiteral("stdtext")))
        return;
    platform::dbf::Cursor &area = rows_.area(QStringLiteral("stdtext"));
    if (area.atRow() && !area.deleted()) {
        area.deleteRow();
        rows_.moved(QStringLiteral("stdtext"));
    }
    model_->reload();
    grid_->setFocus();
}

EditAutotextWindow *editautotext(store::Rows &rows, QWidget *parent)
{
    auto *window = new EditAutotextWindow(rows, parent);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace libraries::forms
