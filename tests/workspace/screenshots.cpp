// Writes pictures of the workspace's "Client Info" and "Appraisal Setup" tabs
// over a scratch copy of the sample appraisal, for the documentation:
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/tests/workspace/workspace_screenshots docs
// Under Xvfb the window is drawn by a real X server with the desktop's fonts.

#include "workspacehome.h"

#include "workspace/frame/forms/appraisalwindow.h"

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
    wstest::WorkspaceHome home;
    home.session.area("customer").replace({{"firstname", "Eleanor"},
                                           {"lastname", "Whitcombe"},
                                           {"address1", "14 Harbour Lane"},
                                           {"city", "Marblehead"},
                                           {"state", "MA"},
                                           {"zip", "01945"},
                                           {"country", "USA"},
                                           {"phone1", "(781) 555-0142"},
                                           {"email", "e.whitcombe@example.com"},
                                           {"capp_use", "Appraisal Report (Multiple Users)"},
                                           {"cprop_type", "Household contents"},
                                           {"cpurp", "Insurance scheduling"}});
    home.session.area("preferences").replace("img_loc", QStringLiteral("/home/appraiser/Pictures/Whitcombe"));
    workspace::frame::CreationOptions options;
    options.printer = [] { return QString(); };
    workspace::forms::AppraisalWindow window(home.rows(), options);
    window.resize(1480, 860);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 10000)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    const std::pair<int, const char *> shots[] = {{0, "workspace-client-info.png"},
                                                  {1, "workspace-appraisal-setup.png"}};
    // A third argument asks for the inner pages of "Appraisal Setup" too.
    const bool inner = argc > 2;
    for (const auto &[tab, file] : shots) {
        window.tabs()->setCurrentIndex(tab);
        QTest::qWait(200); // the page lays itself out and paints
        const QString path = QDir(out).filePath(QString::fromLatin1(file));
        if (!window.grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    if (inner) {
        auto *pages = window.findChild<QTabWidget *>(QStringLiteral("pgfAppraisalSetup"));
        for (int i = 1; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            QTest::qWait(200);
            const QString path = QDir(out).filePath(QStringLiteral("workspace-appraisal-setup-%1.png").arg(i));
            window.grab().save(path);
            std::printf("%s\n", qPrintable(path));
        }
    }
    return 0;
}
