#include "shell/helpers/forms/logwindow.h"

#include "common/messages.h"
#include "shell/errorhandler.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace shell::helpers::forms {

namespace {
QString program(const LogViewer &viewer)
{
    return viewer.log() == LogViewer::Log::Update ? QStringLiteral("updatelog") : QStringLiteral("sqllog");
}
} // namespace

LogWindow::LogWindow(store::Session &session, LogViewer::Log log, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), viewer_(session, log)
{
    const bool update = log == LogViewer::Log::Update;
    setObjectName(update ? "frmUpdateLog" : "frmSearchLog");
    setWindowTitle(viewer_.caption());
    setModal(true);
    viewer_.load();

    model_ = new LogModel(viewer_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(update ? "grdUpdateLog" : "grdSearchLog");
    grid_->setAccessibleName(update ? "Update log" : "Search log");
    grid_->setModel(model_);
    grid_->setShowGrid(true);
    if (update) {
        grid_->verticalHeader()->hide(); // no record selectors
        grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));

    auto *buttons = new QHBoxLayout;
    auto *close = new QPushButton("Close", this);
    close->setObjectName("cmdClose");
    connect(close, &QPushButton::clicked, this, &LogWindow::reject);
    buttons->addWidget(close);
    if (update) {
        auto *print = new QPushButton("Print", this);
        print->setObjectName("cmdPrint");
        print->setToolTip("Print the log");
        connect(print, &QPushButton::clicked, this,
                [this] { runAction("updatelog", "cmdPrint.Click", [this] { viewer_.print(); }); });
        buttons->addWidget(print);
    }
    auto *email = new QPushButton("Email Log", this);
    email->setObjectName("cmdEmail");
    email->setToolTip("Email the log to " + supportAddress() + " with the mail program.");
    connect(email, &QPushButton::clicked, this, [this] {
        runAction(program(viewer_), "cmdEmail.Click", [this] { viewer_.mail(); });
        model_->reload();
    });
    buttons->addWidget(email);
    buttons->addStretch();
    if (!update) {
        auto *clear = new QPushButton("Clear Log", this);
        clear->setObjectName("cmdClear");
        connect(clear, &QPushButton::clicked, this, [this] {
            runAction("sqllog", "cmdClear.Click", [this] { viewer_.clear(); });
            model_->reload();
        });
        buttons->addWidget(clear);
    }
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    resize(update ? 760 : 980, 420);
}

LogWindow::~LogWindow()
{
    viewer_.close();
}

void LogWindow::reject()
{
    viewer_.close();
    QDialog::reject();
}

void showLog(store::Session &session, LogViewer::Log log)
{
    try {
        LogWindow window(session, log, QApplication::activeWindow());
        window.exec();
    } catch (const LogInUse &) {
        common::stop(log == LogViewer::Log::Update ? "View Update Log" : "View Search Log",
                     "The log is in use by another user. Try again later.");
    }
}

} // namespace shell::helpers::forms
