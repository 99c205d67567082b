// A title page made in a word processor, as a user brings it in: the
// program's main window opens the workspace on the sample appraisal, the
// Title page's load button takes a file LibreOffice Writer saved, and the
// Create Report tab's report button prints the whole report. The first page
// of the PDF is read back word by word with its place on the page.

#include "mainwindowhome.h"

#include "common/tools.h"
#include "reports/forms/startpage.h"
#include "workspace/frame/forms/appraisalwindow.h"
#include "workspace/reportpages/forms/coverdocstab.h"
#include "workspace/reportpages/forms/reporttabs.h"
#include "workspace/reportpages/forms/subpageframe.h"
#include "workspace/reportpages/forms/titlepage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

using workspace::forms::AppraisalWindow;

struct Pages {
    Pages()
    {
        workspace::reportpages::forms::registerCoverDocsTab();
        workspace::reportpages::forms::registerReportTabs();
    }
};

class TitleFromWriter : public ::testing::Test, private Pages, public formtest::MainWindowHome {
protected:
    TitleFromWriter()
    {
        reports::forms::registerReportTools(home.session);
        reports::ReportOutput out;
        out.mode = platform::report::Listener::Mode::Pdf;
        out.options.pdfPath = pdf();
        previous_ = reports::forms::setReportOutput(out);
        // The report buttons find their tools as the workspace opens, as in the program.
        window().closeWindows(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window().openToolbar();
        window().openWorkspace();
    }
    ~TitleFromWriter() override { reports::forms::setReportOutput(previous_); }

    QString pdf() const { return home.path("report.pdf"); }

    AppraisalWindow *workspaceWindow()
    {
        auto *w = window().findChild<AppraisalWindow *>(QStringLiteral("frmAppraisal"));
        if (!w)
            return nullptr;
        w->resize(1400, 900);
        QApplication::setActiveWindow(w->window());
        return w;
    }
    static void clickTab(QTabWidget *tabs, QWidget *page)
    {
        const int i = tabs->indexOf(page);
        ASSERT_GE(i, 0);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
        ASSERT_EQ(tabs->currentIndex(), i);
    }
    static void click(QWidget *root, const char *name)
    {
        auto *b = root->findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }

private:
    reports::ReportOutput previous_;
};

struct Word {
    QString text;
    double x0, y0, x1, y1; // points from the page's top left
};

// The words of one page with their boxes, as poppler reads them.
std::vector<Word> pdfWords(const QString &pdf, int page)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Word> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(5);
        text.replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
        out.push_back({text, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                       m.captured(4).toDouble()});
    }
    return out;
}

TEST_F(TitleFromWriter, ItsBlankLinesTableAndAlignmentPrintInTheWholeReport)
{
    AppraisalWindow *w = workspaceWindow();
    ASSERT_NE(w, nullptr);
    auto *cover = qobject_cast<workspace::reportpages::forms::SubPageFrame *>(w->page(QStringLiteral("pgCover")));
    ASSERT_NE(cover, nullptr);
    clickTab(w->tabs(), cover);
    auto *title = qobject_cast<workspace::reportpages::forms::TitlePage *>(cover->subPage(QStringLiteral("pgTitle")));
    ASSERT_NE(title, nullptr);
    clickTab(cover->pages(), title);
    const auto previous = workspace::reportpages::forms::setRtfChooser(
        [](QWidget *) { return QStringLiteral(TAVRELL_RTF_FILES "/lo-title.rtf"); });
    click(title, "cmdLoadRtf");
    workspace::reportpages::forms::setRtfChooser(previous);
    ASSERT_TRUE(title->editor()->toPlainText().contains("Insurance Appraisal"));
    // A word typed on the page after loading it: the table must survive the editor's save.
    QTest::mouseClick(title->editor()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    formtest::key(Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(formtest::focused(), " (Boston)");

    // The whole report, from the Create Report tab's button and its start page.
    for (int i = 0; i < w->tabs()->count(); ++i)
        if (w->tabs()->tabText(i).remove('&') == QLatin1String("Create Report"))
            clickTab(w->tabs(), w->tabs()->widget(i));
    QWidget *create = w->tabs()->currentWidget();
    bool shown = false;
    formtest::whenShown("startpage-with-images", [&](QWidget &page) {
        shown = true;
        click(&page, "cmdOK");
    });
    click(create, "Command3");
    ASSERT_TRUE(shown);
    EXPECT_TRUE(failures.empty());

    const std::vector<Word> words = pdfWords(pdf(), 1);
    ASSERT_FALSE(words.empty());
    auto find = [&](const QString &text) -> const Word * {
        for (const Word &word : words)
            if (word.text == text)
                return &word;
        ADD_FAILURE() << "no word " << text.toStdString() << " on the title page";
        return nullptr;
    };
    const Word *heading = find("Insurance"), *fineArt = find("Fine"), *prepared = find("Prepared"),
               *dateCaption = find("Effective"), *valuation = find("Valuation"), *by = find("by"),
               *typed = find("(Boston)");
    ASSERT_TRUE(heading && fineArt && prepared && dateCaption && valuation && by && typed);
    // The merge codes in the cells were filled in, and nothing of the table ran together.
    for (const Word &word : words)
        EXPECT_FALSE(word.text == "<effectivedate>" || word.text == "<valuationtype>" || word.text.contains("dateValuation"))
            << word.text.toStdString();
    // Three blank 12-point lines above the heading, from the top margin of an inch.
    EXPECT_GT(heading->y0, 72 + 3 * 12);
    // Two blank lines and 12 points of spacing between the groups.
    EXPECT_GT(prepared->y0 - fineArt->y1, 2 * 12 + 12);
    // The table's rows are lines of their own, each with its two cells side by side.
    EXPECT_GT(valuation->y0, dateCaption->y1 - 1);
    const Word *dateValue = nullptr;
    for (const Word &word : words)
        if (std::abs(word.y0 - dateCaption->y0) < 2 && word.x0 > dateCaption->x1 + 20)
            dateValue = &word;
    ASSERT_NE(dateValue, nullptr) << "the row's second cell";
    EXPECT_GT(dateValue->x0, 72 + 468 / 2.0 - 20) << "the centred table's second column begins near the middle";
    // Centred heading, right-aligned signature lines.
    EXPECT_NEAR((heading->x0 + find("Appraisal")->x1) / 2, 72 + 468 / 2.0, 8);
    EXPECT_NEAR(typed->x1, 72 + 468, 4);
}

} // namespace
