#include "practice/forms/practicetools.h"

#include "common/errors.h"
#include "common/messages.h"
#include "common/tools.h"
#include "practice/forms/clientsallwindow.h"
#include "practice/forms/companywindow.h"
#include "practice/forms/expensewindows.h"
#include "practice/forms/prospectswindow.h"
#include "practice/forms/reportdialogs.h"
#include "practice/forms/timewindows.h"
#include "practice/forms/widgets.h"
#include "shell/launcher.h"
#include "store/catalogue.h"

#include <QApplication>
#include <QPointer>

namespace practice::forms {


void clientsAll(store::Session &session, const store::Places &places)
{
    common::status(QStringLiteral("Building list of all clients....may take a few minutes...."), 2000);
    QString chosen;
    try {
        ClientsAllWindow window(session, QApplication::activeWindow());
        window.exec();
        chosen = window.chosen();
    } catch (const common::ShutdownRequested &) {
        throw;
    } catch (...) {
        // The list closed every table: the program goes on over an appraisal.
        reopenAfterList(session, places);
        throw;
    }
    reopenAfterList(session, places);
    if (!chosen.isEmpty()) {
        store::OpenAppraisal open(session, places);
        open.choose(chosen);
        open.open();
    }
}

void registerPracticeTools(store::Session &session, const store::Places &places)
{
    store::Session *s = &session;
    const store::Places where = places;
    common::registerTool(QStringLiteral("company"), [s, where] {
        CompanyWindow window(store::rows(*s), where, QApplication::activeWindow());
        window.exec();
    });
    static QPointer<QWidget> time, expense, expcat, exptype, timer, prospects;
    common::registerTool(QStringLiteral("prospects_contacts"), [s, where] {
        showOnce(prospects,
                                  [s, where](QWidget *p) { return new ProspectsWindow(store::rows(*s), where, p); });
    });
    common::registerTool(QStringLiteral("time"), [s] {
        showOnce(time, [s](QWidget *p) { return new TimeWindow(store::rows(*s), std::nullopt, p); });
    });
    common::registerTool(QStringLiteral("timer"), [s] {
        showOnce(timer, [s](QWidget *p) { return new TimerWindow(store::rows(*s), p); });
    });
    common::registerTool(QStringLiteral("expense"), [s] {
        showOnce(expense, [s](QWidget *p) { return new ExpenseWindow(store::rows(*s), p); });
    });
    common::registerTool(QStringLiteral("expcat"), [s] {
        showOnce(expcat,
                             [s](QWidget *p) { return new CodeWindow(store::rows(*s), CodeWindow::Kind::Category, p); });
    });
    common::registerTool(QStringLiteral("exptype"), [s] {
        showOnce(exptype, [s](QWidget *p) { return new CodeWindow(store::rows(*s), CodeWindow::Kind::Type, p); });
    });
    common::registerTool(QStringLiteral("selecttimereport"), [s] {
        RangeDialog dialog(*s, RangeDialog::Report::Time, QApplication::activeWindow());
        dialog.exec();
    });
    common::registerTool(QStringLiteral("selectexpensereport"), [s] {
        RangeDialog dialog(*s, RangeDialog::Report::Expense, QApplication::activeWindow());
        dialog.exec();
    });
    // The list can end on another appraisal: the caption is set again.
    common::registerTool(QStringLiteral("clients-all"),
                         [s, where] { shell::launch(*s, {false, true, false}, [&] { clientsAll(*s, where); }); });
}

} // namespace practice::forms
