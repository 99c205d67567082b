#include "practice/forms/practicetools.h"

#include "common/errors.h"
#include "common/messages.h"
#include "common/tools.h"
#include "practice/forms/clientsallwindow.h"
#include "practice/forms/companywindow.h"
#include "shell/launcher.h"
#include "store/catalogue.h"

#include <QApplication>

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
    // The list can end on another appraisal: the caption is set again.
    common::registerTool(QStringLiteral("clients-all"),
                         [s, where] { shell::launch(*s, {false, true, false}, [&] { clientsAll(*s, where); }); });
}

} // namespace practice::forms
