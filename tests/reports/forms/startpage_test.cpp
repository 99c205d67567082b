// The appraisal report's start pages as a user reaches them: the program's
// main window opens the workspace on the sample appraisal, a click on the
// Create Report tab's report button opens the start page, keys go to the box
// that has the focus, and what the run laid out is read from the PDF.

#include "mainwindowhome.h"

#include "common/recordingmessages.h"
#include "common/tools.h"
#include "platform/os/openfile.h"
#include "reports/forms/history.h"
#include "reports/forms/reportformats.h"
#include "reports/forms/startpage.h"
#include "workspace/frame/forms/appraisalwindow.h"
#include "workspace/objects/forms/objectspage.h"
#include "workspace/reportpages/forms/reporttabs.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

using workspace::forms::AppraisalWindow;

struct Pages {
    Pages()
    {
        workspace::objects::forms::registerObjectsPage();
        workspace::reportpages::forms::registerReportTabs();
    }
};

class StartPage : public ::testing::Test, private Pages, public formtest::MainWindowHome {
protected:
    StartPage()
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
    ~StartPage() override { reports::forms::setReportOutput(previous_); }

    QString pdf() const { return home.path("report.pdf"); }

    // The Create Report tab of the workspace the main window opened.
    QWidget *createReportTab()
    {
        auto *w = window().findChild<AppraisalWindow *>(QStringLiteral("frmAppraisal"));
        if (!w)
            return nullptr;
        w->resize(1400, 900);
        QApplication::setActiveWindow(w->window());
        QTabWidget *tabs = w->tabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).remove('&') == QLatin1String("Create Report")) {
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
                return tabs->currentWidget();
            }
        return nullptr;
    }
    static void click(QWidget *root, const char *name)
    {
        auto *b = root->findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // Every file of the data folder, by its path.
    std::map<QString, QByteArray> files() const
    {
        std::map<QString, QByteArray> out;
        for (QDirIterator it(home.data(QString()), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString f = it.next();
            QFile file(f);
            if (file.open(QIODevice::ReadOnly))
                out[f] = file.readAll();
        }
        return out;
    }

private:
    reports::ReportOutput previous_;
};

QString pdfText(const QString &pdf, int page)
{
    QProcess p;
    p.start("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString &pdf)
{
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(60000);
    return QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(p.readAllStandardOutput())).captured(1).toInt();
}

void typeInto(const char *name, const char *text)
{
    QWidget *box = formtest::focused();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->objectName(), QString::fromLatin1(name));
    formtest::key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::fromLatin1(text));
}

TEST_F(StartPage, OkPrintsTheReportNumberedAfterThePagesTyped)
{
    QWidget *tab = createReportTab();
    ASSERT_NE(tab, nullptr);
    bool shown = false;
    formtest::whenShown("startpage-without-images", [&](QWidget &page) {
        shown = true;
        EXPECT_FALSE(page.windowFlags() & Qt::WindowCloseButtonHint) << "only its buttons close it";
        EXPECT_TRUE(page.findChild<QLineEdit *>("txtNever")->isVisible()) << "the sample was never checked";
        EXPECT_EQ(home.session.var("_alt_date").toDate(), clock.now().date()) << "the report is dated today";
        for (QWidget *w : page.findChildren<QWidget *>())
            if (w->focusPolicy() != Qt::NoFocus && w->isVisible()) {
                QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
                EXPECT_TRUE(a && !a->text(QAccessible::Name).trimmed().isEmpty()) << w->objectName().toStdString();
            }
        typeInto("txtStartPage", "2");
        formtest::key(Qt::Key_Tab);
        typeInto("txtEndPage", "1");
        click(&page, "cmdOK");
    });
    click(tab, "Command2");
    ASSERT_TRUE(shown);
    EXPECT_TRUE(failures.empty());
    const int pages = pdfPages(pdf());
    ASSERT_GT(pages, 0);
    const int total = pages + 3;
    EXPECT_TRUE(pdfText(pdf(), 1).contains(QStringLiteral("Page 3 of %1").arg(total))) << pdfText(pdf(), 1).toStdString();
    EXPECT_TRUE(pdfText(pdf(), pages).contains(QStringLiteral("Page %1 of %2").arg(pages + 2).arg(total)));
    EXPECT_FALSE(home.session.hasVar("startpn")) << "the run's variables end with it";
    EXPECT_EQ(home.session.area("object").recno(), [&] {
        platform::dbf::Cursor first = home.session.area("object");
        first.goTop();
        return first.recno();
    }());
}

TEST_F(StartPage, CancelAndEscLeaveTheDataFolderAsItWas)
{
    QWidget *tab = createReportTab();
    ASSERT_NE(tab, nullptr);
    const auto before = files();
    for (const char *how : {"Cancel", "Esc"}) {
        SCOPED_TRACE(how);
        bool shown = false;
        formtest::whenShown("startpage-with-images", [&](QWidget &page) {
            shown = true;
            typeInto("txtStartPage", "4");
            if (QLatin1String(how) == QLatin1String("Esc"))
                formtest::key(Qt::Key_Escape);
            else
                click(&page, "cmdCancel");
        });
        click(tab, "Command3");
        ASSERT_TRUE(shown);
        EXPECT_FALSE(QFile::exists(pdf()));
    }
    EXPECT_TRUE(files() == before) << "no table, index or memo changed";
    EXPECT_TRUE(failures.empty());
}

TEST_F(StartPage, TheCalendarSetsTheReportDateAndEscOnItKeepsIt)
{
    QDate answer;
    common::registerTool("cal", [&] {
        home.session.releaseVar("_caldate");
        if (answer.isValid())
            home.session.setVar("_caldate", answer);
    });
    QWidget *tab = createReportTab();
    ASSERT_NE(tab, nullptr);
    QString afterEsc, afterPick;
    formtest::whenShown("startpage-without-images", [&](QWidget &page) {
        auto *date = page.findChild<QLineEdit *>("txtReportDate");
        const QString today = date->text();
        EXPECT_FALSE(today.isEmpty());
        click(&page, "cmdCalendar");
        afterEsc = date->text() == today ? QStringLiteral("kept") : date->text();
        answer = QDate(2025, 6, 30);
        click(&page, "cmdCalendar");
        afterPick = home.session.var("_alt_date").toDate().toString(Qt::ISODate);
        click(&page, "cmdCancel");
    });
    click(tab, "Command2");
    EXPECT_EQ(afterEsc, "kept");
    EXPECT_EQ(afterPick, "2025-06-30");
    EXPECT_TRUE(failures.empty());
}

// Notes, at each message a run shows, whether the window's buttons could be pressed.
class ButtonWatch : public common::RecordingMessages {
public:
    common::Answer show(const common::Message &m) override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == window && w->isVisible())
                for (const char *b : {"cmdOK", "cmdCancel"})
                    if (auto *button = w->findChild<QAbstractButton *>(b))
                        enabled << QStringLiteral("%1 %2").arg(b, button->isEnabled() ? "on" : "off");
        return RecordingMessages::show(m);
    }
    QString window;
    QStringList enabled;
};

TEST_F(StartPage, TheWorkingCopyWaitsWithItsButtonsOffAndPrintsTheDetail)
{
    // A final appraisal numbered automatically with a filter set: the renumbering declines, and says so.
    home.session.area("customer").replace("draftmode", false);
    home.session.area("preferences").replace("use_number", false);
    home.session.setVar("_isfilterset", 1);
    ButtonWatch watch;
    watch.window = "startpage";
    common::Messages *previous = common::setMessages(&watch);
    QWidget *tab = createReportTab();
    ASSERT_NE(tab, nullptr);
    bool shown = false;
    formtest::whenShown("startpage", [&](QWidget &page) {
        shown = true;
        EXPECT_EQ(page.windowTitle(), "Print working copy of body of report");
        EXPECT_EQ(formtest::focused(), page.findChild<QLineEdit *>("txtReportDate"));
        formtest::key(Qt::Key_Return);
    });
    click(tab, "Command13");
    common::setMessages(previous);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(failures.empty());
    ASSERT_FALSE(watch.enabled.isEmpty()) << "the renumbering gave its reminder";
    EXPECT_EQ(watch.enabled.mid(0, 2), (QStringList{"cmdOK off", "cmdCancel off"}));
    EXPECT_TRUE(pdfText(pdf(), 1).contains("Working Copy"));
    EXPECT_FALSE(home.session.hasVar("_alt_date"));
}

TEST_F(StartPage, ACategoryWindowWithTheAppraisalsCaptionPrintsThatCategory)
{
    home.session.area("labels").replace("cat", QStringLiteral("Metals"));
    platform::dbf::Cursor list = home.session.area("category");
    list.goTop();
    ASSERT_TRUE(list.atRow());
    const QString first = list.text("category").trimmed();
    home.session.area("object").table().append({{"serialno", 9001}, {"id", 9001}, {"type", "Probe teapot"},
                                                {"category", first.toUpper() + "  "}});
    QWidget *tab = createReportTab();
    ASSERT_NE(tab, nullptr);
    bool shown = false;
    formtest::whenShown("selectsinglecategoryimage", [&](QWidget &page) {
        shown = true;
        EXPECT_EQ(page.windowTitle(), "Select Metalsfor Report");
        auto *box = page.findChild<QComboBox *>("cboCategory");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(formtest::focused(), box);
        EXPECT_EQ(box->currentText(), first) << "the list's first entry is chosen";
        EXPECT_EQ(home.session.var("_cat").toString(), first);
        click(&page, "cmdContinue");
    });
    click(tab, "Command5");
    ASSERT_TRUE(shown);
    EXPECT_TRUE(failures.empty());
    QString all;
    for (int p = 1; p <= pdfPages(pdf()); ++p)
        all += pdfText(pdf(), p);
    EXPECT_TRUE(all.contains("Probe teapot"));
    EXPECT_FALSE(home.session.hasVar("_cat"));
}

TEST_F(StartPage, TheLabelWindowsBoundTheirSheetAndTieCodesToValues)
{
    QWidget *tab = createReportTab();
    ASSERT_NE(tab, nullptr);
    struct Case {
        const char *button, *window, *caption;
        int most;
    };
    for (const Case &c : {Case{"Command14", "labels-print", "Print Labels-Avery 8167", 79},
                          Case{"Command15", "labels-print-5160", "Print Labels-Avery 5160", 29}}) {
        SCOPED_TRACE(c.window);
        QFile::remove(pdf());
        bool shown = false;
        formtest::whenShown(c.window, [&](QWidget &page) {
            shown = true;
            EXPECT_EQ(page.windowTitle(), c.caption);
            auto *used = page.findChild<QSpinBox *>("spnLabelsUsed");
            ASSERT_NE(used, nullptr);
            EXPECT_EQ(used->maximum(), c.most);
            auto *values = page.findChild<QCheckBox *>("chkPrintValues");
            auto *coded = page.findChild<QCheckBox *>("chkCodeValues");
            QTest::mouseClick(coded, Qt::LeftButton, {}, QPoint(4, coded->height() / 2));
            EXPECT_TRUE(coded->isChecked());
            QTest::mouseClick(values, Qt::LeftButton, {}, QPoint(4, values->height() / 2));
            EXPECT_FALSE(coded->isChecked());
            EXPECT_FALSE(coded->isEnabled());
            QTest::mouseClick(values, Qt::LeftButton, {}, QPoint(4, values->height() / 2));
            EXPECT_FALSE(coded->isChecked()) << "ticked again: still clear";
            EXPECT_TRUE(coded->isEnabled());
            EXPECT_FALSE(home.session.var("_coded").toBool());
            // Qt's own parts of a control (a spin box's line edit) speak for it.
            for (QWidget *w : page.findChildren<QWidget *>())
                if (w->focusPolicy() != Qt::NoFocus && w->isVisible() && !w->objectName().startsWith("qt_")) {
                    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
                    EXPECT_TRUE(a && !a->text(QAccessible::Name).trimmed().isEmpty()) << w->objectName().toStdString();
                }
            click(&page, "cmdPreview");
        });
        click(tab, c.button);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(failures.empty());
        EXPECT_GT(pdfPages(pdf()), 0);
        EXPECT_FALSE(home.session.hasVar("_startid")) << "the window's values end with it";
    }
}

TEST_F(StartPage, TheFormatPreviewDescribesEachFormatAndOpensItsSample)
{
    for (char letter = 'a'; letter <= 'k'; ++letter)
        EXPECT_TRUE(QFile::exists(reports::forms::samplePath(home.session, letter))) << letter << ": made by the build";
    QList<QUrl> opened;
    auto previous = platform::os::setDesktopOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    QWidget *tab = createReportTab();
    ASSERT_NE(tab, nullptr);
    struct Hover {
        const char *button, *line;
    };
    QStringList seen;
    bool shown = false;
    formtest::whenShown("selectreportformat", [&](QWidget &window) {
        shown = true;
        EXPECT_EQ(window.windowTitle(), "Preview Report Formats");
        auto *line = window.findChild<QLabel *>("lblDescription");
        ASSERT_NE(line, nullptr);
        for (const Hover &h :
             {Hover{"cmdFormatC", "Format C is the same as format A except it only prints a single large image using the "
                                  "image that is in the first  picture location on each object or item."},
              Hover{"cmdFormatF", "Format F is the condensed report format and only prints the object or item ID, "
                                  "material, maker, title, measuerments, value, and a thumbnail of the first object or item "
                                  "image."},
              Hover{"cmdFormatJ", "Format J is a report format that prints all fields with the the first object image at "
                                  "the top of the report page"}}) {
            QWidget *b = window.findChild<QWidget *>(h.button);
            ASSERT_NE(b, nullptr) << h.button;
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(b, &enter);
            EXPECT_EQ(line->text(), h.line);
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(b, &leave);
            EXPECT_EQ(line->text(), "Report Descriptions appear here.");
        }
        auto *c = window.findChild<QAbstractButton *>("cmdFormatC");
        EXPECT_EQ(c->text(), "Click here to see a preview of Format C");
        click(&window, "cmdFormatC");
        EXPECT_TRUE(window.isVisible()) << "the window stays open";
        click(&window, "cmdClose");
    });
    click(tab, "cmdPreview");
    platform::os::setDesktopOpener(previous);
    ASSERT_TRUE(shown);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(reports::forms::samplePath(home.session, 'c')));
    EXPECT_TRUE(failures.empty());
}

TEST_F(StartPage, TheFormatSamplesShowTheSampleObjectsAsEachFormatPrintsThem)
{
    // The condensed formats E to I list the objects together, the others print one a page.
    int objects = 0;
    platform::dbf::Cursor object = home.session.area("object");
    for (object.goTop(); !object.eof(); object.skip())
        ++objects;
    ASSERT_GT(objects, 2);
    for (char letter = 'a'; letter <= 'k'; ++letter) {
        SCOPED_TRACE(std::string(1, letter));
        const int pages = pdfPages(reports::forms::samplePath(home.session, letter));
        if (letter >= 'e' && letter <= 'i')
            EXPECT_LE(pages, (objects + 1) / 2);
        else
            EXPECT_GE(pages, objects);
    }
}

TEST_F(StartPage, TheHistoryReportLeavesTheToolbarAloneAndTheSameAppraisalToOpen)
{
    reports::forms::registerHistoryTool(home.session, home.places);
    const QString appraisal = home.session.global;
    ASSERT_TRUE(workspaceShown());
    bool opened = false;
    formtest::whenShown("selectcertreport", [&](QWidget &page) {
        opened = true;
        EXPECT_EQ(page.windowTitle(), "Appraisal History Report");
        EXPECT_EQ(formtest::focused(), page.findChild<QLineEdit *>("txtStartDate"));
        EXPECT_EQ(home.session.var("b").toDate(), clock.now().date());
        click(&page, "cmdContinue");
    });
    choose({"Reports", "Appraisal History Report"});
    ASSERT_TRUE(opened);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(shown(), QStringList{"No appraisals found in the date range....."}) << "only the sample, never listed";
    EXPECT_FALSE(workspaceShown()) << "the toolbar alone";
    EXPECT_FALSE(home.session.hasVar("b"));
    EXPECT_EQ(home.session.global, appraisal);
    EXPECT_NE(home.session.find("object"), nullptr);
    window().openWorkspace();
    EXPECT_TRUE(workspaceShown());
    EXPECT_EQ(home.session.global, appraisal);
}

TEST_F(StartPage, NoToTheLayoutDownloadChangesNothingAndTheWorkspaceComesBack)
{
    // What the workspace writes as it opens again aside (the catalogue's last opening), the layouts as they were.
    auto layouts = [&] {
        std::map<QString, QByteArray> out;
        for (const auto &[path, bytes] : files())
            if (path.startsWith(home.session.datafolder() + "reports"))
                out[path] = bytes;
        return out;
    };
    const auto before = layouts();
    bool opened = false;
    formtest::whenShown("get_new_reports", [&](QWidget &page) {
        opened = true;
        EXPECT_EQ(page.windowTitle(), "Check for new report layouts");
        EXPECT_FALSE(workspaceShown()) << "every window closed while it asks";
        formtest::key(Qt::Key_Escape);
    });
    choose({"Utilities", "Download Lastest Report Layouts"});
    ASSERT_TRUE(opened);
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_TRUE(layouts() == before);
    EXPECT_TRUE(workspaceShown());
}

// A comparable entered on the Comparables tab as a user enters it, box by
// box with the keys, is stored as typed and printed with its amount.
TEST_F(StartPage, AComparableTypedOnItsTabPrintsWhatWasTyped)
{
    auto *w = window().findChild<AppraisalWindow *>(QStringLiteral("frmAppraisal"));
    ASSERT_NE(w, nullptr);
    w->resize(1400, 900);
    QApplication::setActiveWindow(w->window());
    QTabBar *outer = w->tabs()->tabBar();
    QTest::mouseClick(outer, Qt::LeftButton, {}, outer->tabRect(3).center());
    auto *inner = w->findChild<QTabWidget *>(QStringLiteral("pgfObject"));
    ASSERT_NE(inner, nullptr);
    int comparables = -1;
    for (int i = 0; i < inner->count(); ++i)
        if (inner->tabText(i).remove('&').startsWith(QLatin1String("Comparables")))
            comparables = i;
    ASSERT_GE(comparables, 0);
    QTest::mouseClick(inner->tabBar(), Qt::LeftButton, {}, inner->tabBar()->tabRect(comparables).center());
    QWidget *tab = inner->currentWidget();
    click(tab, "cmdnewcomp");
    auto typed = [](const char *box, const char *text) {
        // Tab on to the box, as the user does, and type over what it shows.
        for (int i = 0; i < 8 && formtest::focused() && formtest::focused()->objectName() != QLatin1String(box); ++i)
            formtest::key(Qt::Key_Tab);
        ASSERT_NE(formtest::focused(), nullptr);
        ASSERT_EQ(formtest::focused()->objectName(), QString::fromLatin1(box));
        QTest::keyClicks(formtest::focused(), QString::fromLatin1(text));
    };
    typed("txtCompName", "Hammer sale");
    typed("txtCompValue", "$3,800");
    typed("txtCompValueType", "Auction hammer price");
    typed("edtCompDesc", "A like bowl sold at auction.");
    click(tab, "cmdsavecomp");
    EXPECT_EQ(tab->findChild<QLineEdit *>("txtCompValue")->text(), "$3,800.00") << "the box shows what it stored";
    platform::dbf::Cursor stored = home.session.area("comparable");
    ASSERT_TRUE(stored.locate([](platform::dbf::Cursor &c) { return c.text("name").trimmed() == "Hammer sale"; }));
    EXPECT_EQ(stored.value("value").toDecimal(), platform::dbf::Decimal::currency(38000000)) << "$3,800 as typed";
    EXPECT_EQ(stored.text("valuetype").trimmed(), "Auction hammer price");
    EXPECT_TRUE(stored.value("print").toBool());

    QWidget *reports = createReportTab();
    ASSERT_NE(reports, nullptr);
    for (const auto &[button, page] : {std::pair{"Command2", "startpage-without-images"},
                                       std::pair{"Command3", "startpage-with-images"}}) {
        SCOPED_TRACE(page);
        bool shown = false;
        formtest::whenShown(page, [&](QWidget &start) {
            shown = true;
            click(&start, "cmdOK");
        });
        click(reports, button);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(failures.empty());
        QString printed;
        for (int p = 1; p <= pdfPages(pdf()); ++p)
            if (const QString text = pdfText(pdf(), p); text.contains("Hammer sale"))
                printed += text;
        ASSERT_FALSE(printed.isEmpty()) << "the comparable is printed";
        EXPECT_TRUE(printed.contains("Auction hammer price")) << printed.toStdString();
        EXPECT_TRUE(printed.contains("$3,800.00")) << printed.toStdString();
        EXPECT_TRUE(printed.contains("A like bowl sold at auction.")) << printed.toStdString();
    }
}

} // namespace
