// Writes a picture of the objects page's "Object Information" tab over a
// scratch copy of the sample appraisal, for the documentation:
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/tests/workspace/objects/objects_screenshot docs
// Under Xvfb the window is drawn by a real X server with the desktop's fonts.

#include "datafolder.h"
#include "pagefixture.h"

#include "store/opening.h"
#include "workspace/objects/forms/objectspage.h"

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
    workspace::objects::forms::registerObjectsPage();
    workspace::forms::AppraisalWindow window(store::rows(home.session), objtest::noPrinter());
    window.resize(1480, 900);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 10000)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    window.tabs()->setCurrentIndex(3);
    QTest::qWait(300); // the page lays itself out and paints its picture
    const QString path = QDir(out).filePath(QStringLiteral("workspace-objects.png"));
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
