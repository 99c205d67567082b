// Writes pictures of the objects page's inner tabs ("Object Information",
// flex fields, set details, comparables, fast data entry) over a scratch copy of the sample
// appraisal, for the documentation:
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

namespace {

// The first object as a set of three, with named flex fields and (when the
// sample has none) two comparables, so each tab shows what it is for.
void seedDetails(store::Session &session)
{
    using platform::dbf::Decimal;
    auto money = [](const char *text) {
        Decimal d;
        Decimal::parse(text, d);
        return d.rescaled(4);
    };
    platform::dbf::Cursor &object = session.area("object");
    object.goTop();
    if (!object.atRow())
        return;
    session.area("labels").replace({{"flex1", "Construction"}, {"flex2", "Exhibited"}, {"flex3", "Insurance note"}});
    object.replace({{"use_set", true},
                    {"flex1", "Dovetailed drawers; secondary wood white pine"},
                    {"flex2", "Regional furniture exhibition, see www.example.org/exhibit"},
                    {"flex5", "Kept in the front bedroom"}});
    const platform::dbf::Value serial = object.value("serialno");
    const struct {
        const char *desc;
        const char *each;
        int quantity;
    } items[] = {{"Chest of drawers, mahogany", "4200", 1},
                   {"Dressing mirror, en suite", "950", 1},
                   {"Brass pulls, period replacements", "12.50", 6}};
    for (const auto &item : items)
        session.area("objectset").append({{"serialno", serial},
                                           {"id", object.value("id")},
                                           {"desc", item.desc},
                                           {"priceeach", money(item.each)},
                                           {"quantity", item.quantity},
                                           {"settitle", "Federal bedroom suite"}});
    const struct {
        const char *name;
        const char *value;
        int order;
    } comparables[] = {{"Regional auction, lot 112", "2900", 1}, {"Dealer's retail offer", "3650", 2}};
    platform::dbf::Table &existing = session.area("comparable").table();
    for (uint32_t r = 1; r <= existing.recordCount(); ++r)
        if (!existing.isDeleted(r) && existing.value(r, "serialno").toInt() == serial.toInt())
            return;
    for (const auto &c : comparables)
        session.area("comparable").append({{"serialno", serial},
                                            {"id", object.value("id")},
                                            {"name", c.name},
                                            {"order", c.order},
                                            {"value", money(c.value)},
                                            {"valuetype", "Auction"},
                                            {"date", platform::dbf::Date(2024, 3, 14)},
                                            {"desc", "A Federal chest of the same region and period."},
                                            {"print", true},
                                            {"image", object.value("image1")}});
    object.goTop();
}

} // namespace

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
    seedDetails(home.session);
    workspace::objects::forms::registerObjectsPage();
    workspace::forms::AppraisalWindow window(store::rows(home.session), objtest::noPrinter());
    window.resize(1480, 900);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 10000)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    window.tabs()->setCurrentIndex(3);
    auto *inner = window.findChild<QTabWidget *>(QStringLiteral("pgfObject"));
    const std::pair<int, const char *> shots[] = {{1, "workspace-objects.png"},
                                                  {2, "objects-flex-fields.png"},
                                                  {5, "objects-set-details.png"},
                                                  {4, "objects-comparables.png"},
                                                  {6, "objects-fast-entry.png"}};
    for (const auto &[tab, file] : shots) {
        inner->setCurrentIndex(objtest::shownIndex(tab));
        QTest::qWait(300); // the page lays itself out and paints its pictures
        const QString path = QDir(out).filePath(QString::fromLatin1(file));
        if (!window.grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
