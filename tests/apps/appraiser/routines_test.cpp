// The routines and windows no menu or button reaches, as the command window
// reaches them: `DO name` runs a routine, `DO FORM name` opens a window.

#include "program.h"

#include "binding/services.h"
#include "common/tools.h"
#include "objtools/arearows.h"
#include "platform/dbf/table.h"
#include "reports/forms/startpage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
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
        {"DO FORM searcharchive", {"The research database is not open.  Open it from the Research menu first."},
         "the research windows need the research database"},
        {"DO FORM gridform1a", {"The research database is not open.  Open it from the Research menu first."},
         "the browse list too"},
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
