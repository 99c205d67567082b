#include "workspace/objects/forms/fastentrytab.h"

#include "binding/forms/controls.h"
#include "shell/errorhandler.h"
#include "workspace/objects/forms/fastentrygrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QVBoxLayout>

namespace workspace::objects::forms {

FastEntryTab::FastEntryTab(store::Rows &rows, QWidget *parent) : InnerTab(rows, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    grid_ = new FastEntryGrid(rows, FastEntry::Kind::Tab, this);
    layout->addWidget(grid_);
    auto *undockButton = workspace::forms::pictureButton(QStringLiteral("cmdUndock"), QStringLiteral("selectall.jpg"),
                                                         QStyle::SP_TitleBarNormalButton,
                                                         QStringLiteral("Click here to open fast entry in a separate window"),
                                                         grid_);
    undockButton->setText(QStringLiteral("Undock"));
    grid_->addToBar(undockButton);
    connect(undockButton, &QPushButton::clicked, this,
            [this] { shell::runAction(QStringLiteral("appraisal"), QStringLiteral("cmdUndock.Click"), [this] { undock(); }); });
    // An add or edit here keeps the object information tab off until its Save.
    grid_->changed = [this](bool changing) {
        if (page())
            page()->setFastEntryWorking(changing);
    };
    // The group shows only while the tab is the current one (the page shows it).
    if (QWidget *group = grid_->findChild<QWidget *>(QStringLiteral("cmdGroupFastEntry")))
        group->hide();
}

FastEntryTab::~FastEntryTab()
{
    // The workspace goes: the layout is stored, as the window stores its own when it closes.
    if (!rows().isOpen(QStringLiteral("c_props")))
        return;
    shell::runAction(QStringLiteral("appraisal"), QStringLiteral("grdFastEntry.Destroy"), [this] { grid_->storeLayout(); });
}

void FastEntryTab::entered()
{
    grid_->applyHeaders();
    grid_->reload();
}

void FastEntryTab::refreshed(ObjectsPage::Routines routines)
{
    if (routines & (ObjectsPage::Grid | ObjectsPage::Pages))
        grid_->reload();
}

void FastEntryTab::reapply(workspace::forms::Rule rule)
{
    if (rule == workspace::forms::Rule::FastEntry)
        grid_->applyHeaders();
    else if (rule == workspace::forms::Rule::Numbering)
        grid_->applyNumbering();
}

void FastEntryTab::undock()
{
    if (!undocked_) {
        // A window of the workspace's, so it closes with it.
        undocked_ = new FastEntryWindow(rows(), QWidget::window());
        undocked_->show();
    }
    undocked_->raise();
    undocked_->activateWindow();
    grid_->reload();
}

FastEntryWindow::FastEntryWindow(store::Rows &rows, QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmFastEntryUndocked"));
    setWindowTitle(QStringLiteral("Fast Entry"));
    setWindowIcon(workspace::forms::programPicture(QStringLiteral("tavr.ico"), QStyle::SP_ComputerIcon));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    grid_ = new FastEntryGrid(rows, FastEntry::Kind::Window, this);
    resize(1100, 560);
}

void FastEntryWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    grid_->setGeometry(0, 0, std::max(0, width() - 1), std::max(0, height() - 1));
}

void FastEntryWindow::closeEvent(QCloseEvent *event)
{
    shell::runAction(QStringLiteral("fastentry"), QStringLiteral("frmFastEntryUndocked.Unload"), [this] {
        // The cell being typed in writes first; what was typed stays.
        if (QWidget *focused = QApplication::focusWidget(); focused && grid_->grid()->isAncestorOf(focused))
            grid_->grid()->setFocus();
        grid_->entry().close();
        grid_->storeLayout();
    });
    QWidget::closeEvent(event);
}

} // namespace workspace::objects::forms
