// The clone and copy windows from the objects page's command bar and the
// comparables library from the comparables tab, as a user reaches them:
// the keys go to the control that has the focus and the results are read
// from the tables on disk.

#include "dialoghelpers.h"
#include "otherappraisals.h"
#include "pagefixture.h"

#include "common/clock.h"
#include "common/tools.h"
#include "objtools/forms/comparablelibrary.h"
#include "objtools/forms/objectlists.h"
#include "objtools/forms/objecttools.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTableView>

using objtest::child;
using objtest::PageFixture;
using objtest::tableOf;
using objtest::whenShown;
using wstest::money;

namespace {

void click(QWidget *root, const char *name)
{
    auto *b = child<QPushButton>(root, name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

void typeHere(const QString &text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

void keyHere(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

struct Tools : PageFixture {
    common::FixedClock clock{QDateTime(QDate(2024, 5, 2), QTime(9, 0))};
    common::Clock *previousClock = common::setClock(&clock);

    Tools()
    {
        objtest::addAppraisal(home, "estate");
        objtest::addAppraisal(home, "Quarry", true);
        home.session.area("customer").replace("customerid", "sample");
        home.addObject(1, {{"type", "Chair"}, {"quantity", 2}, {"value", money("80.00")}});
        home.addObject(2, {{"type", "Table"}});
        home.goToObject(1);
        objtools::forms::registerObjectTools(home.rows(), nullptr);
    }
    ~Tools()
    {
        common::clearTools();
        common::setClock(previousClock);
    }
};

TEST(CloneWindow, TypedCountMakesThatManyClonesAndThePageShowsTheLast)
{
    Tools f;
    f.open();
    auto shown = whenShown("cloneobject", [](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), "Copy Object");
        auto *count = child<QLineEdit>(d, "txtCount");
        ASSERT_EQ(QApplication::focusWidget(), count);
        QTest::qWait(0); // the whole count is selected once the focus has settled
        EXPECT_EQ(count->selectedText(), "1");
        typeHere("12345");
        EXPECT_EQ(count->text(), "1234") << "four digits at most";
        keyHere(Qt::Key_Backspace);
        keyHere(Qt::Key_Backspace);
        keyHere(Qt::Key_Backspace);
        keyHere(Qt::Key_Backspace);
        typeHere("3");
        keyHere(Qt::Key_Return);
    });
    f.press("cmdClone");
    ASSERT_TRUE(shown->shown);
    EXPECT_FALSE(shown->forced);
    EXPECT_EQ(objtest::liveRowsOf(f.home, "sample", "object").size(), 5u);
    EXPECT_EQ(f.currentId(), 5) << "the last clone";
    EXPECT_EQ(f.find<QPlainTextEdit>("Xedtautotext1")->toPlainText(), "Chair") << "and the page shows it";
    EXPECT_EQ(f.home.stored("object", "quantity", 5).toInt(), 0);
    EXPECT_EQ(testsupport::texts(f.home.messages).last(), "         3 copies made........");
}

TEST(CopyWindow, CopiesIntoTheChosenAppraisalAndRefusesTheOpenOne)
{
    Tools f;
    f.open();
    for (const char *choice : {"", "estate", "Quarry"}) {
        SCOPED_TRACE(choice);
        f.home.messages.clear();
        auto shown = whenShown("copyobject", [choice](QWidget *d) {
            auto *list = child<QComboBox>(d, "cboAppraisals");
            EXPECT_EQ(list->currentText(), "SAMPLE") << "the open appraisal is chosen at first";
            EXPECT_EQ(QApplication::focusWidget(), list);
            if (*choice)
                typeHere(QString::fromLatin1(choice));
            click(d, "cmdContinue");
        });
        f.press("cmdCopyObject");
        ASSERT_TRUE(shown->shown);
        EXPECT_FALSE(shown->forced);
    }
    const QStringList shown = testsupport::texts(f.home.messages);
    EXPECT_EQ(shown.value(0), "The appraisal Quarry is set to not allow adding of objects.  Check with your administrator.");
    auto copied = tableOf(f.home, "estate", "object");
    ASSERT_EQ(copied->recordCount(), 1u) << "once: the open appraisal and the closed one took nothing";
    EXPECT_EQ(copied->value(1, "type").toString(), "Chair");
    EXPECT_EQ(copied->value(1, "quantity").toInt(), 2);
    EXPECT_EQ(tableOf(f.home, "Quarry", "object")->recordCount(), 0u);
    EXPECT_EQ(f.currentId(), 1) << "the open appraisal stays on its object";
}

struct LibraryTools : Tools {
    QString picture;
    LibraryTools()
    {
        picture = home.file("oak.jpg", 0);
        QImage(8, 8, QImage::Format_RGB32).save(picture, "JPG");
        objtest::addTo(home, "estate", "comparable",
                       {{"id", 3}, {"name", "Oak table"}, {"desc", "A small oak table"}, {"value", money("250.00")},
                        {"valuetype", "Auction"}, {"image", picture}});
        objtest::addTo(home, "estate", "comparable", {{"id", 1}, {"name", "Pine chest"}, {"desc", "Painted pine"}});
        QDir().mkpath(home.path("pictures of the appraisal"));
        home.session.area("preferences").replace("img_loc", home.path("pictures of the appraisal"));
    }
};

TEST(ComparableLibraryWindow, FindsAComparableAndCopiesItWithItsPictureToTheHighlightedObject)
{
    LibraryTools f;
    f.open();
    f.showTab(4);
    auto library = whenShown("comparable-all", [](QWidget *d) {
        auto *name = child<QLineEdit>(d, "txtName");
        EXPECT_EQ(name->text(), "Oak table");
        click(d, "cmdNext");
        EXPECT_EQ(name->text(), "Pine chest");
        click(d, "cmdNext");
        click(d, "cmdPrevious");
        click(d, "cmdPrevious");
        EXPECT_EQ(name->text(), "Oak table") << "stays on the first row";
        click(d, "cmdPrevious");

        auto search = whenShown("searchcomparable", [](QWidget *s) {
            EXPECT_FALSE(child<QWidget>(s, "pnlResults")->isVisible());
            typeHere("PINE");
            keyHere(Qt::Key_Return);
            EXPECT_TRUE(child<QWidget>(s, "pnlResults")->isVisible());
            EXPECT_EQ(child<QPlainTextEdit>(s, "edtDescription")->toPlainText(), "Painted pine");
            click(s, "cmdClose");
        });
        click(d, "cmdSearch");
        EXPECT_TRUE(search->shown);
        EXPECT_EQ(name->text(), "Pine chest") << "the library goes to the row found";
        click(d, "cmdFirst");

        auto pick = whenShown("objectlist5", [](QWidget *p) {
            auto *list = child<QTableView>(p, "grdObjects");
            list->setCurrentIndex(list->model()->index(1, 0));
            click(p, "cmdCopy");
        });
        click(d, "cmdCopy");
        EXPECT_TRUE(pick->shown);
        EXPECT_FALSE(pick->forced);
        // Escape, where the library's focus is.
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
    });
    click(f.page, "cmdLibrary");
    ASSERT_TRUE(library->shown);
    EXPECT_FALSE(library->forced);
    EXPECT_EQ(testsupport::texts(f.home.messages),
              (QStringList{"Building comparable library, this may take a few moments....", "You are on the last comparable...",
                           "You are on the first comparable", "Copy complete....."}));

    auto comparable = tableOf(f.home, "sample", "comparable");
    ASSERT_EQ(comparable->recordCount(), 1u);
    EXPECT_EQ(comparable->value(1, "serialno").toInt(), 2) << "to the object highlighted";
    EXPECT_EQ(comparable->value(1, "name").toString().trimmed(), "Oak table");
    const QString copied = comparable->value(1, "image").toString();
    EXPECT_EQ(QFileInfo(copied).absolutePath(), QFileInfo(f.home.path("pictures of the appraisal")).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(copied).isFile());
    EXPECT_EQ(f.currentId(), 2) << "the workspace shows the object last highlighted";
    EXPECT_EQ(f.inner()->tabText(objtest::shownIndex(4)), "Comparables-1");
    EXPECT_TRUE(tableOf(f.home, "estate", "comparable")->recordCount() == 2u) << "the library writes no other appraisal";
}

TEST(ObjectPickList, ADoubleClickOnARowCopiesToThatObject)
{
    Tools f;
    f.open();
    int copies = 0;
    objtools::forms::ObjectPickList::Texts texts{QStringLiteral("objectlist5"), QStringLiteral("Pick"), QString()};
    objtools::forms::ObjectPickList list(f.home.rows(), texts, [&copies] { return ++copies > 0; }, f.window.get());
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    auto *grid = child<QTableView>(&list, "grdObjects");
    // A double click as the desktop delivers it: a press and release, then the double click.
    const QPoint second = grid->visualRect(grid->model()->index(1, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(f.currentId(), 2);
    EXPECT_FALSE(list.isVisible());
}

TEST(ComparableLibraryWindow, PrintsTheComparableShownAlone)
{
    LibraryTools f;
    const objtools::Library library = objtools::buildLibrary(f.home.session);
    ASSERT_EQ(library.rows.size(), 2u);
    platform::report::ListenerOptions options;
    options.pdfPath = f.home.path("one.pdf");
    objtools::forms::printComparable(f.home.session, library.rows.front(), options,
                                     platform::report::Listener::Mode::Pdf);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), options.pdfPath, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (const char *shown : {"From the appraisal estate", "Oak table", "Auction", "$250.00", "A small oak table"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(shown))) << shown;
    EXPECT_FALSE(printed.contains("Pine chest")) << "one comparable only";
    EXPECT_FALSE(f.home.session.isOpen("compall")) << "the session's work areas were not lent to it";
}

} // namespace
