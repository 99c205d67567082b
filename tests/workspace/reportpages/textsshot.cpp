// Writes the picture of the "Cover Docs" tab's title page editor, with the
// fixture title page loaded, over a scratch copy of the sample appraisal, for
// the documentation (not a test):
//   xvfb-run -a -s "-screen 0 1600x1000x24" sh -c 'openbox & sleep 1;
//     HOME=$(mktemp -d) XDG_RUNTIME_DIR=$(mktemp -d) build/tests/workspace/reportpages/reporttexts_screenshot docs'

#include "datafolder.h"

#include "store/opening.h"
#include "store/rows.h"
#include "workspace/frame/forms/appraisalwindow.h"
#include "workspace/reportpages/coverdocs.h"
#include "workspace/reportpages/forms/addendumstab.h"
#include "workspace/reportpages/forms/coverdocstab.h"
#include "workspace/reportpages/forms/documentpage.h"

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
    home.firstRun();
    home.session.global = QStringLiteral("sample");
    home.session.setVar(QStringLiteral("_appraisername"), QStringLiteral("Pat Quill"));
    store::use(home.session, home.places);
    if (!workspace::reportpages::loadTitleFile(home.session, QStringLiteral(TV_REPORTPAGES_FIXTURES "/titlepage.rtf"))) {
        std::fprintf(stderr, "the fixture title page did not load\n");
        return 1;
    }
    workspace::reportpages::forms::registerCoverDocsTab();
    workspace::reportpages::forms::registerAddendumsTab();
    workspace::reportpages::forms::registerDocumentPages();
    workspace::frame::CreationOptions options;
    options.printer = [] { return QString(); };
    workspace::forms::AppraisalWindow window(store::rows(home.session), options);
    window.resize(1280, 900);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 10000)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    window.tabs()->setCurrentWidget(window.page(QStringLiteral("pgCover")));
    QTest::qWait(400); // the page lays itself out and paints its picture
    const QString path = QDir(out).filePath(QStringLiteral("workspace-title-page.png"));
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
