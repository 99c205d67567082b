// The routines and windows no menu or button reaches, as the command window
// reaches them: `DO name` runs a routine, `DO FORM name` opens a window.

#include "program.h"

#include "binding/services.h"
#include "common/forms/childwindows.h"
#include "common/tools.h"
#include "objtools/arearows.h"
#include "platform/dbf/table.h"
#include "reports/forms/startpage.h"
#include "store/firstrun.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QMdiArea>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace programtest {
namespace {

using platform::dbf::OpenMode;
using platform::dbf::Table;

class Routines : public Program {
protected:
    // Types `statement` into the command window's statement box and presses Enter.
    void type(QWidget *command, const QString &statement)
    {
        QWidget *box = command->findChild<QWidget *>("Edit1");
        ASSERT_NE(box, nullptr);
        box->setFocus();
        QTest::keyClicks(box, statement);
        QTest::keyClick(box, Qt::Key_Return);
    }
};

TEST_F(Routines, EachRunsByItsNameFromTheCommandWindow)
{
    start();
    // Every routine the program registers for the command window; the spell
    // routines hand texts to the dictionary's dialog, so they are only
    // checked to be there.
    for (const char *name : {"spellmaster1", "spellglossary", "spellsingle", "spellallfields", "spellobjectset",
                             "getdrives", "clearresources", "combinertb", "glossarybuild", "image_rotate", "comparableselect", "detail2",
                             "detailimage2", "summary"}) {
        EXPECT_TRUE(common::isRoutine(name) && common::hasTool(name)) << name;
        EXPECT_FALSE(common::isWindow(name)) << name;
    }
    QWidget *command = openCommandWindow();
    ASSERT_NE(command, nullptr);
    QApplication::setActiveWindow(command);
    ASSERT_TRUE(QTest::qWaitForWindowActive(command));

    const struct {
        const char *statement;
        QStringList shown;
        const char *guards;
    } cases[] = {
        {"DO combinertb", {}, "runs and changes nothing"},
        {"do CLEARRESOURCES.prg", {}, "any case, with the program's extension"},
        {"DO getdrives", {"getdrives"}, "shows the drive command"},
        {"DO nothing", {"There is no routine named nothing that can be run by its name."}, "an unknown name is refused"},
        {"DO FORM combinertb", {"There is no window named combinertb that can be opened by its name."},
         "a routine is no window"},
        {"ZAP",
         {"Unrecognized statement \"ZAP\". The command window runs USE, SELECT, SET ORDER TO, GO, SKIP, LOCATE, "
          "CONTINUE, LIST, DISPLAY, LIST STRUCTURE, BROWSE, REPLACE, APPEND BLANK, DELETE, RECALL, PACK, REINDEX, "
          "DO FORM name, DO name and QUIT."},
         "an unknown statement is answered with every statement there is, DO name among them"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guards);
        home.messages.clear();
        type(command, c.statement);
        if (c.shown == QStringList{"getdrives"}) {
            ASSERT_EQ(home.messages.shown().size(), 1u);
            EXPECT_EQ(home.messages.shown().front().title, "Tavrell Ostrand Edition");
        } else {
            EXPECT_EQ(shown(), c.shown);
        }
    }
    EXPECT_TRUE(presenter.shown.empty()) << "no failure reached the error form";
    command->close();
}

TEST_F(Routines, TheResearchWindowsOpenTheResearchDatabaseForThemselves)
{
    home.firstRun();
    store::create(home.session, home.places, "Ann");
    {
        auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Exclusive);
        db->append({{"database", "Ann"}, {"show", true}, {"include", true}});
        auto objects = Table::open(home.data("Ann/object.dbf"), OpenMode::Exclusive);
        objects->append({{"app_id", "Ann"}, {"id", 1}, {"serialno", 1}, {"type", "Teapot"},
                         {"descriptio", "Coin silver teapot"}});
        objects->append({{"app_id", "Ann"}, {"id", 2}, {"serialno", 2}, {"type", "Chair"},
                         {"descriptio", "Oak side chair"}});
    }
    home.session.closeAll();
    start();
    const struct {
        const char *statement;
        const char *window;
        const char *guards;
    } cases[] = {
        {"DO searcharchive", "searcharchive", "the word search, by the program of its name"},
        {"DO gridform1a", "gridform1a", "the browse list"},
        {"DO FORM searcharchive", "searcharchive", "the word search as a window"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guards);
        QWidget *command = openCommandWindow();
        ASSERT_NE(command, nullptr);
        QApplication::setActiveWindow(command);
        ASSERT_TRUE(QTest::qWaitForWindowActive(command));
        home.session.setVar("_sn", QString());
        int researchRows = -1;
        bool appraisalOpen = true;
        auto shownWindow = shelltest::whenShown(c.window, [&](QWidget *w) {
            researchRows = int(home.session.area("objectarchive").table().recordCount());
            appraisalOpen = home.session.isOpen("object");
            if (QString(c.window) == "searcharchive") {
                QApplication::setActiveWindow(w);
                QTest::mouseClick(w->findChild<QLineEdit *>("txtSearch"), Qt::LeftButton);
                ASSERT_NE(QApplication::focusWidget(), nullptr);
                QTest::keyClicks(QApplication::focusWidget(), "SILVER");
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                auto *results = w->findChild<QAbstractItemView *>("grdResults");
                EXPECT_EQ(results->model()->rowCount(), 1);
            } else {
                EXPECT_EQ(w->findChild<QAbstractItemView *>("grdObjects")->model()->rowCount(), 2);
            }
            QTest::keyClick(w, Qt::Key_Escape);
        });
        type(command, c.statement);
        ASSERT_TRUE(*shownWindow) << "the window opened";
        EXPECT_EQ(researchRows, 2) << "over the research database, built for it";
        EXPECT_FALSE(appraisalOpen) << "the appraisal's tables are closed while the research database is open";
        EXPECT_EQ(home.session.var("_sn").toString(), QString(c.window) == "searcharchive" ? "Ann1" : "");
        ASSERT_TRUE(waitFor([&] { return workspace() != nullptr; }));
        EXPECT_FALSE(home.session.isOpen("objectarchive")) << "the research database closes with the window";
        EXPECT_TRUE(home.session.isOpen("object")) << "and the appraisal's tables are back";
        EXPECT_TRUE(presenter.shown.empty());
    }
}

TEST_F(Routines, TheCommandOutputOpensWhereTheCommandWindowLeavesItsFirstLinesInSight)
{
    start();
    QMdiArea *area = common::forms::childArea();
    ASSERT_NE(area, nullptr);
    const QRect inArea = QRect(area->viewport()->mapToGlobal(QPoint()), area->viewport()->size());
    const struct {
        QPoint at; // the command window's top-left corner, from the area's
        const char *guards;
    } cases[] = {
        {{0, 0}, "at the area's top-left corner, where it opens: the output beside it"},
        {{inArea.width() - 520, 0}, "against the area's right edge: the output on its left"},
        {{0, inArea.height() - 310}, "in a narrow area's foot: the output above it"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guards);
        QWidget *command = openCommandWindow();
        ASSERT_NE(command, nullptr);
        command->resize(500, 300);
        command->move(inArea.topLeft() + c.at);
        QApplication::setActiveWindow(command);
        ASSERT_TRUE(QTest::qWaitForWindowActive(command));
        if (c.at.y() > 0)
            command->resize(inArea.width() - 100, 300); // no room on either side
        type(command, "SELECT company");
        type(command, "DISPLAY STRUCTURE");
        QWidget *output = nullptr;
        for (QWidget *w : common::forms::childWindows())
            if (w->objectName() == "CommandOutput")
                output = w;
        ASSERT_NE(output, nullptr);
        QWidget *frame = common::forms::childFrame(output);
        const QRect outputOnScreen(frame->mapToGlobal(QPoint()), frame->size());
        EXPECT_FALSE(outputOnScreen.intersects(command->frameGeometry())) << "not under the command window";
        EXPECT_TRUE(inArea.contains(outputOnScreen)) << "whole inside the main window";
        EXPECT_EQ(QApplication::focusWidget(), command->findChild<QWidget *>("Edit1")) << "the focus stays on the box";
        command->close();
        frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Routines, ImageRotateTurnsAPictureAndWritesItAsPngInTheDocumentsFolder)
{
    start();
    // A picture dark in its top-left corner, light elsewhere.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    const QString source = home.path("Pictures/corner.jpg");
    QDir().mkpath(home.path("Pictures"));
    ASSERT_TRUE(picture.save(source, "JPG", 95));
    const QString notes = home.path("Pictures/notes.jpg");
    QFile text(notes);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();

    QWidget *command = openCommandWindow();
    ASSERT_NE(command, nullptr);
    QApplication::setActiveWindow(command);
    ASSERT_TRUE(QTest::qWaitForWindowActive(command));
    const QString flipped =
        QDir(home.session.var("_mydocumentsfolder").toString()).filePath("flipped.png");
    const struct {
        QString picked;
        bool written;
        QStringList shown;
        const char *guards;
    } cases[] = {
        {{}, false, {}, "cancelled: nothing written, nothing said"},
        {notes, false, {"The file is not a JPEG, GIF or bitmap picture that can be read."}, "not a picture"},
        {source, true, {}, "a JPEG turned by 180 degrees"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guards);
        home.messages.clear();
        auto previous = workspace::binding::setFilePicker([&](QWidget *, const QString &, const QString &) { return c.picked; });
        type(command, "DO image_rotate");
        workspace::binding::setFilePicker(previous);
        EXPECT_EQ(shown(), c.shown);
        ASSERT_EQ(QFileInfo::exists(flipped), c.written);
    }
    QImageReader reader(flipped);
    EXPECT_EQ(reader.format(), "png");
    const QImage turned = reader.read();
    ASSERT_EQ(turned.size(), picture.size());
    EXPECT_LT(qGray(turned.pixel(35, 25)), 60) << "the dark corner is now bottom right";
    EXPECT_GT(qGray(turned.pixel(4, 4)), 200);
    command->close();
}

TEST_F(Routines, TheDetailRoutinesOpenTheirStartPagesAndComparableSelectMakesItsList)
{
    start();
    QWidget *command = openCommandWindow();
    ASSERT_NE(command, nullptr);
    QApplication::setActiveWindow(command);
    ASSERT_TRUE(QTest::qWaitForWindowActive(command));
    type(command, "DO comparableselect");
    EXPECT_TRUE(home.session.isOpen("comparable1"));
    // The totals both routines leave for the category windows, summed here
    // over the object table as it stands.
    platform::dbf::Decimal value = platform::dbf::Decimal::currency(0), val1 = value, val2 = value;
    qint64 quantity = 0;
    {
        platform::dbf::Cursor walk(home.session.area("object").tablePtr());
        for (walk.goTop(); !walk.eof(); walk.skip()) {
            value = value + walk.value("value").toDecimal();
            val1 = val1 + walk.value("val1").toDecimal();
            val2 = val2 + walk.value("val2").toDecimal();
            quantity += walk.value("quantity").toInt();
        }
    }
    ASSERT_GT(quantity, 0) << "the sample has objects to total";
    for (const auto &[statement, window] : {std::pair{"DO detail2", "startpage-without-images"},
                                            std::pair{"DO detailimage2", "startpage-with-images"}}) {
        SCOPED_TRACE(statement);
        for (const char *name : {"val", "val1", "val2", "q"})
            home.session.releaseVar(name);
        // Read while the start page is up: the entry without pictures lets them go when it closes.
        auto shown = shelltest::whenShown(window, [&](QWidget *w) {
            EXPECT_EQ(home.session.var("val").value<platform::dbf::Decimal>().toString(), value.toString());
            EXPECT_EQ(home.session.var("val1").value<platform::dbf::Decimal>().toString(), val1.toString());
            EXPECT_EQ(home.session.var("val2").value<platform::dbf::Decimal>().toString(), val2.toString());
            EXPECT_EQ(home.session.var("q").toLongLong(), quantity);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        type(command, statement);
        EXPECT_TRUE(*shown) << "its start page opened; Escape cancels it";
    }
    EXPECT_TRUE(presenter.shown.empty());
    command->close();
}

TEST_F(Routines, SummaryOpensTheSummarysWindowThenPrintsTheSummaryOnceMore)
{
    reports::ReportOutput out;
    out.mode = platform::report::Listener::Mode::Pdf;
    out.options.pdfPath = home.path("summary.pdf");
    const reports::ReportOutput previous = reports::forms::setReportOutput(out);
    start();
    QWidget *command = openCommandWindow();
    ASSERT_NE(command, nullptr);
    QApplication::setActiveWindow(command);
    ASSERT_TRUE(QTest::qWaitForWindowActive(command));
    auto window = shelltest::whenShown("startpagesummary", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    type(command, "DO summary");
    EXPECT_TRUE(*window) << "the summary's window first";
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), out.options.pdfPath, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString printed = QString::fromUtf8(p.readAllStandardOutput());
    const QString first = home.session.area("object").table().value(1, "type").toString().trimmed();
    EXPECT_TRUE(printed.contains(first.left(20))) << "then the summary, with the sample's objects: "
                                                  << printed.left(400).toStdString();
    EXPECT_TRUE(presenter.shown.empty());
    command->close();
    reports::forms::setReportOutput(previous);
}

TEST_F(Routines, TheGlossaryBuildEndsInItsWindowThatCountsTheEntries)
{
    start();
    QWidget *command = openCommandWindow();
    ASSERT_NE(command, nullptr);
    QApplication::setActiveWindow(command);
    ASSERT_TRUE(QTest::qWaitForWindowActive(command));
    auto entries = [&] {
        return QString::number(objtools::liveRows(home.session.area("glossary").table()).size()) +
               " Glossary entries added to this appraisal.";
    };
    for (const char *statement : {"DO glossarybuild", "DO FORM glossarypreview"}) {
        SCOPED_TRACE(statement);
        QString caption, text;
        auto closed = shelltest::whenShown("glossarypreview", [&](QWidget *w) {
            caption = w->windowTitle();
            text = w->findChild<QLineEdit *>("txtEntries")->text();
            QTest::mouseClick(w->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        });
        type(command, statement);
        ASSERT_TRUE(*closed);
        EXPECT_EQ(caption, "Glossary Build Complete");
        EXPECT_EQ(text, entries());
    }
    EXPECT_GT(objtools::liveRows(home.session.area("glossary").table()).size(), 0u)
        << "the sample's objects name terms of the library";
    EXPECT_TRUE(presenter.shown.empty());
    command->close();
}

} // namespace
} // namespace programtest
