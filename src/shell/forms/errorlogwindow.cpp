#include "shell/forms/errorlogwindow.h"

#include "platform/report/callbacks.h"
#include "platform/report/listener.h"
#include "shell/errorhandler.h"
#include "shell/helpers/forms/logmodel.h"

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

ErrorLogWindow::ErrorLogWindow(store::Session &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), session_(session),
      viewer_(session)
{
    setObjectName("frmErrorLog");
    setWindowTitle("View Error Log");
    setModal(true);
    viewer_.load();

    model_ = new helpers::forms::LogModel(viewer_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName("grdErrorLog");
    grid_->setAccessibleName("Error log");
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
    email->setToolTip("Email the log to " + supportAddress() + " with the mail program.");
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
