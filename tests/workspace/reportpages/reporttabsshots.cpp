// Writes pictures of the report tabs ("Categories", "More Images", the
// addendum pictures of "Addendums", "Quality/Stats", both pages of "Report
// Settings", "Create Report") over a scratch copy of the
// sample appraisal, for the documentation (not a test):
//   xvfb-run -a -s "-screen 0 1600x1000x24" sh -c 'openbox & sleep 1;
//     HOME=$(mktemp -d) build/tests/workspace/reportpages/reporttabs_screenshots docs'

#include "datafolder.h"
#include "pagefixture.h"
#include "shots.h"

#include "workspace/objects/forms/objectspage.h"
#include "workspace/reportpages/forms/imagemanagertab.h"
#include "workspace/reportpages/forms/addendumstab.h"
#include "workspace/reportpages/forms/coverdocstab.h"
#include "workspace/reportpages/forms/documentpage.h"
#include "workspace/reportpages/forms/reporttabs.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QDir().mkpath(out);
    testsupport::ScratchHome home;
    shots::openSample(home);
    workspace::objects::forms::registerObjectsPage();
    workspace::reportpages::forms::registerImageManager();
    // Every page the program has, as start-up registers them.
    workspace::reportpages::forms::registerCoverDocsTab();
    workspace::reportpages::forms::registerAddendumsTab();
    workspace::reportpages::forms::registerDocumentPages();
    workspace::reportpages::forms::registerReportTabs();
    workspace::forms::AppraisalWindow window(store::rows(home.session), objtest::noPrinter());
    window.resize(1500, 940);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 10000)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    const std::pair<const char *, const char *> shots[] = {{"pgCategories", "workspace-categories.png"},
                                                           {"pgImages", "workspace-more-images.png"},
                                                           {"pgAddendum", "workspace-addendum-images.png"},
                                                           {"pgQuality", "workspace-quality-stats.png"},
                                                           {"pgReportset", "workspace-report-settings.png"},
                                                           {"pgPrintReport", "workspace-create-report.png"}};
    for (const auto &[page, file] : shots) {
        window.tabs()->setCurrentWidget(window.page(QString::fromLatin1(page)));
        if (!shots::save(window, out, QString::fromLatin1(file)))
            return 1;
        if (QString::fromLatin1(page) == QLatin1String("pgReportset")) {
            auto *pages = window.findChild<QTabWidget *>(QStringLiteral("pgfReportSettings"));
            pages->setCurrentIndex(1);
            if (!shots::save(window, out, QStringLiteral("workspace-report-settings-2.png")))
                return 1;
        }
    }
    return 0;
}
