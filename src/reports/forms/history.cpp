#include "reports/forms/history.h"

#include "binding/forms/controls.h"
#include "binding/services.h"
#include "common/clock.h"
#include "common/tools.h"
#include "reports/forms/startpage.h"
#include "shell/launcher.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports::forms {

using workspace::binding::handled;

HistoryPage::HistoryPage(store::Rows &rows, const store::Places &places, QWidget *parent)
    : QDialog(parent), rows_(rows), places_(places)
{
    setObjectName(QStringLiteral("selectcertreport"));
    setWindowTitle(QStringLiteral("Appraisal History Report"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    store::Session &session = rows_.session();
    const QDate today = common::clock().now().date();
    session.setVar(QStringLiteral("b"), today);
    session.setVar(QStringLiteral("e"), today);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label(QStringLiteral("Here you can select the data range for appraisals to appear on the report.  "
                                           "This uses the end date of the appraisal from the client information screen"),
                            this));
    auto *grid = new QGridLayout;
    start_ = new ReportDate(rows_, this, QStringLiteral("b"), QStringLiteral("txtStartDate"));
    end_ = new ReportDate(rows_, this, QStringLiteral("e"), QStringLiteral("txtEndDate"));
    grid->addWidget(label(QStringLiteral("Start Date"), this, start_->box()), 0, 0);
    grid->addLayout(start_->row(), 0, 1);
    grid->addWidget(label(QStringLiteral("End Date"), this, end_->box()), 1, 0);
    grid->addLayout(end_->row(), 1, 1);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    QPushButton *proceed = workspace::forms::button(QStringLiteral("cmdContinue"), QStringLiteral("Continue"), QString(), this);
    QPushButton *close = workspace::forms::button(QStringLiteral("cmdClose"), QStringLiteral("Close"), QString(), this);
    proceed->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(proceed);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(proceed, &QPushButton::clicked, this,
            [this, proceed] { handled(proceed, QStringLiteral("Click"), [this] { this->proceed(); }); });
    connect(close, &QPushButton::clicked, this, &HistoryPage::reject);
    start_->box()->setFocus();
    adjustSize();
}

void HistoryPage::proceed()
{
    if (running_)
        return;
    start_->commit();
    end_->commit();
    running_ = true;
    store::Session &session = rows_.session();
    // The report reads every appraisal's tables as they are on disk: the
    // workspace and the toolbar close first, the toolbar alone comes back.
    hide();
    if (shell::Host *host = shell::host())
        host->closeWindows(false);
    struct Done {
        HistoryPage *page;
        ~Done()
        {
            page->rows_.session().releaseVar(QStringLiteral("b"));
            page->rows_.session().releaseVar(QStringLiteral("e"));
            if (shell::Host *host = shell::host())
                host->openToolbar();
            page->running_ = false;
            page->accept();
        }
    } done{this};
    recert_report(session, places_, output_);
}

void HistoryPage::reject()
{
    if (running_)
        return;
    rows_.session().releaseVar(QStringLiteral("b"));
    rows_.session().releaseVar(QStringLiteral("e"));
    QDialog::reject();
}

void registerHistoryTool(store::Session &session, const store::Places &places)
{
    store::Session *s = &session;
    common::registerTool(QStringLiteral("selectcertreport"), [s, places] {
        HistoryPage page(store::rows(*s), places, QApplication::activeWindow());
        page.setOutput(reportOutput());
        page.exec();
    });
}

} // namespace reports::forms
