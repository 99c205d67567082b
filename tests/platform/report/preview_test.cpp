// The preview window, driven with QTest as a user would.

#include "helpers.h"

#include "platform/report/forms/previewwindow.h"
#include "platform/report/forms/simplepreview.h"

#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QtTest/QTest>

namespace platform::report::testing {
namespace {

TEST_F(ReportTest, PreviewPagesThroughZoomsAndPrints)
{
    std::vector<Row> rows;
    for (int i = 1; i <= 4; ++i)
        rows.push_back({{"id", i}});
    table("object", {FieldDef::integer("id")}, rows);
    writeLayout("pages", layout("object", QStringLiteral("\"detail\": {\"height\": 16, \"newPage\": true, \"items\": [%1]}")
                                              .arg(textItem("txtId", 0, 0, 100, 14, "'Object ' + ALLTRIM(STR(id))"))));
    int printed = -1, shown = 0;
    Listener::Options o;
    o.printPrompt = [&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path("from-preview.pdf"));
        return true;
    };
    o.showPreview = [&](forms::PreviewWindow &w) {
        ++shown;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_EQ(w.pageCount(), 4);
        // It fits the screen it opens on, and its first zoom is the page's
        // width, not a thumbnail.
        const QRect screen = w.screen()->availableGeometry();
        EXPECT_LE(w.height(), screen.height());
        EXPECT_LE(w.width(), screen.width());
        EXPECT_GE(w.zoom(), 0.5);
        EXPECT_GE(w.rendered().width(), w.findChild<QWidget *>("scrPage")->width() / 2);
        auto *next = w.findChild<QPushButton *>("cmdNext");
        auto *previous = w.findChild<QPushButton *>("cmdPrevious");
        auto *last = w.findChild<QPushButton *>("cmdLast");
        auto *first = w.findChild<QPushButton *>("cmdFirst");
        auto *page = w.findChild<QSpinBox *>("spnPage");
        auto *zoom = w.findChild<QComboBox *>("cboZoom");
        ASSERT_TRUE(next && previous && last && first && page && zoom);
        EXPECT_EQ(w.currentPage(), 1);
        EXPECT_FALSE(previous->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);
        EXPECT_EQ(w.currentPage(), 2);
        EXPECT_EQ(page->value(), 2);
        QTest::mouseClick(last, Qt::LeftButton);
        EXPECT_EQ(w.currentPage(), 4);
        EXPECT_FALSE(next->isEnabled());
        page->setValue(3);
        EXPECT_EQ(w.currentPage(), 3);
        QTest::mouseClick(first, Qt::LeftButton);
        EXPECT_EQ(w.currentPage(), 1);

        zoom->setCurrentText("100%");
        const int at100 = w.rendered().width();
        zoom->setCurrentText("200%");
        EXPECT_NEAR(w.rendered().width(), 2 * at100, 2);
        EXPECT_DOUBLE_EQ(w.zoom(), 2);
        EXPECT_NEAR(at100, 8.5 * w.logicalDpiX(), 2); // 100% is the printed size: a letter page is 8.5 inches wide
        zoom->setCurrentText("Whole Page");
        EXPECT_LE(w.rendered().height(), w.findChild<QWidget *>("scrPage")->height());

        QTest::mouseClick(w.findChild<QPushButton *>("cmdPrint"), Qt::LeftButton);
        printed = w.printedPages();
        QTest::mouseClick(w.findChild<QPushButton *>("cmdClose"), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    };
    Listener preview(Listener::Mode::Preview, areas_, callbacks_, o);
    preview.queue(path("reports/pages"), "TO PRINTER PROMPT");
    preview.run();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(printed, 4);
    EXPECT_EQ(pdfPages(path("from-preview.pdf")), 4);
    EXPECT_TRUE(pdfText(path("from-preview.pdf"), 3).contains("Object 3"));
}


TEST_F(ReportTest, SimplePreviewShowsTheListenersPagesOneClickAtATime)
{
    std::vector<Row> rows;
    for (int i = 1; i <= 3; ++i)
        rows.push_back({{"id", i}});
    table("object", {FieldDef::integer("id")}, rows);
    writeLayout("pages", layout("object", QStringLiteral("\"detail\": {\"height\": 16, \"newPage\": true, \"items\": [%1]}")
                                              .arg(textItem("txtId", 0, 0, 100, 14, "'Object ' + ALLTRIM(STR(id))"))));
    Listener::Options o;
    o.keepPages = true;
    Listener l(Listener::Mode::Preview, areas_, callbacks_, o);
    l.queue(path("reports/pages"));
    l.run();
    ASSERT_EQ(l.keptPages().size(), 3u);

    forms::SimplePreview w(l);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Click for next page");
    auto *canvas = w.findChild<QLabel *>("cnvPage");
    ASSERT_TRUE(canvas);
    EXPECT_FALSE(canvas->accessibleName().isEmpty());
    EXPECT_EQ(w.currentPage(), 1);
    const QImage first = canvas->pixmap().toImage();
    for (int expected : {2, 3, 3}) { // the last page stays
        QTest::mouseClick(canvas, Qt::LeftButton);
        EXPECT_EQ(w.currentPage(), expected);
    }
    EXPECT_NE(canvas->pixmap().toImage(), first);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(l.keptPages().empty()); // the listener was told
}

} // namespace
} // namespace platform::report::testing
