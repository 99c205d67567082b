#include "shell/forms/errorlogwindow.h"

#include "platform/report/callbacks.h"
#include "platform/report/listener.h"
#include "shell/errorhandler.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

static void initShellReports()
{
    Q_INIT_RESOURCE(shellreports);
}

namespace shell::forms {

QString errorLogLayout()
{
    initShellReports();
    return QStringLiteral(":/shell/reports/errorlog.tvl");
}

ErrorLogModel::ErrorLogModel(ErrorLogViewer &viewer, QObject *parent) : QAbstractTableModel(parent), viewer_(viewer) {}

int ErrorLogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : viewer_.rowCount();
}

int ErrorLogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(ErrorLogViewer::columns().size());
}

QVariant ErrorLogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return viewer_.cell(index.row(), index.column());
}

bool ErrorLogModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    bool stored = false;
    guarded("errorlog", "grdErrorLog.Edit", [&] { stored = viewer_.setCell(index.row(), index.column(), value); });
    if (stored)
        emit dataChanged(index, index);
    return stored;
}

Qt::ItemFlags ErrorLogModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && ErrorLogViewer::columns().at(size_t(index.column())).editable)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ErrorLogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return ErrorLogViewer::columns().at(size_t(section)).header;
}

void ErrorLogModel::reload()
{
    beginResetModel();
    endResetModel();
}

ErrorLogWindow::ErrorLogWindow(store::Session &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), session_(session),
      viewer_(session)
{
    setObjectName("frmErrorLog");
    setWindowTitle("View Error Log");
    setModal(true);
    viewer_.load();

    model_ = new ErrorLogModel(viewer_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName("grdErrorLog");
    grid_->setModel(model_);
    grid_->verticalHeader()->hide(); // no record selectors
    grid_->setShowGrid(true);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));

    auto *close = new QPushButton("Close", this);
    close->setObjectName("cmdClose");
    auto *print = new QPushButton("Print", this);
    print->setObjectName("cmdPrint");
    print->setToolTip("Print the log");
    auto *email = new QPushButton("Email Log", this);
    email->setObjectName("cmdEmail");
    email->setToolTip("Email the log to " + supportAddress() + ".  Only works with Outlook.");
    auto *clear = new QPushButton("Clear Log", this);
    clear->setObjectName("cmdClear");
    for (QPushButton *b : {close, print, email, clear})
        b->setAutoDefault(false);

    connect(close, &QPushButton::clicked, this, &ErrorLogWindow::reject);
    connect(print, &QPushButton::clicked, this, [this] { runAction("errorlog", "cmdPrint.Click", [this] { this->print(); }); });
    connect(email, &QPushButton::clicked, this, [this] {
        runAction("errorlog", "cmdEmail.Click", [this] { viewer_.mail(); });
        model_->reload();
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        runAction("errorlog", "cmdClear.Click", [this] { viewer_.clear(); });
        model_->reload();
    });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(close);
    buttons->addWidget(print);
    buttons->addWidget(email);
    buttons->addStretch();
    buttons->addWidget(clear);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    resize(900, 420);
}

ErrorLogWindow::~ErrorLogWindow()
{
    viewer_.close();
}

void ErrorLogWindow::reject()
{
    viewer_.close();
    QDialog::reject();
}

void ErrorLogWindow::print()
{
    // The preview offers printing, which asks for the printer first.
    platform::report::Listener listener(platform::report::Listener::Mode::Preview, session_,
                                        platform::report::callbacks());
    listener.queue(errorLogLayout(), "TO PRINTER PROMPT");
    listener.run();
}

} // namespace shell::forms
