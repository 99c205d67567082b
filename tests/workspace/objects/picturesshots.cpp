// Writes pictures of the objects page's "Object Images" tab and of the
// "Image Manager" tab over a scratch copy of the sample appraisal, for the
// documentation (not a test):
//   xvfb-run -a -s "-screen 0 1600x1000x24" sh -c 'openbox & sleep 1;
//     HOME=$(mktemp -d) build/tests/workspace/objects/pictures_screenshots docs'

#include "datafolder.h"
#include "pagefixture.h"
#include "shots.h"

#include "workspace/objects/forms/objectspage.h"
#include "workspace/reportpages/forms/imagemanagertab.h"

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
    workspace::forms::AppraisalWindow window(store::rows(home.session), objtest::noPrinter());
    window.resize(1500, 940);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 10000)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    window.tabs()->setCurrentIndex(3);
    auto *page = qobject_cast<workspace::objects::forms::ObjectsPage *>(window.page(QStringLiteral("Object")));
    page->innerTabs()->setCurrentIndex(objtest::shownIndex(3));
    if (!shots::save(window, out, QStringLiteral("workspace-object-images.png")))
        return 1;
    window.tabs()->setCurrentIndex(4);
    return shots::save(window, out, QStringLiteral("workspace-image-manager.png")) ? 0 : 1;
}
