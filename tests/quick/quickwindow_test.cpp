// The quick appraisal window reached from the main window's menu: its
// states, the ends of the table, the valuations, the cover page's codes,
// disclaimer and signature, and what every control is named.

#include "quickhome.h"

#include "binding/forms/picturebox.h"
#include "images/forms/pickers.h"
#include "quick/forms/quickwindow.h"
#include "quick/spelling.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

using namespace quicktest;
using practicetest::child;
using practicetest::press;
using practicetest::tick;
using practicetest::type;

namespace {

QStringList enabledButtons(QWidget *window)
{
    QStringList on;
    for (QPushButton *b : child<QWidget>(window, "Commandgroup1")->findChildren<QPushButton *>())
        if (b->isEnabled())
            on << b->objectName();
    on.sort();
    return on;
}

// The command bar: the object page has buttons of the same names.
QWidget *bar(QWidget *window)
{
    return child<QWidget>(window, "Commandgroup1");
}

QString field(QuickHome &home, const char *name)
{
    return home.session.area("quick").text(name).trimmed();
}

// Picks `text` in a drop-down list as a user does: the list opened from the
// keyboard, then its entry chosen with the arrow keys and Enter.
void choose(QComboBox *list, const QString &text)
{
    list->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_F4);
    QAbstractItemView *view = list->view();
    ASSERT_TRUE(shelltest::waitUntil([&] { return view->isVisible(); }));
    const int target = list->findText(text, Qt::MatchStartsWith);
    ASSERT_GE(target, 0) << text.toStdString();
    view->setCurrentIndex(view->model()->index(target, 0));
    QTest::keyClick(view, Qt::Key_Return);
}

} // namespace

TEST(QuickWindow, TheMenuOpensItBrowsingAndEveryControlIsNamed)
{
    QuickHome home;
    home.addQuick({{{"cname", "Avery"}}});
    QWidget *w = home.openQuick();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Quick Appraisal");
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(child<QWidget>(w, "Commandgroup1")->findChildren<QPushButton *>().size(), 11);
    EXPECT_EQ(enabledButtons(w), QStringList({"Command1", "Command10", "Command11", "Command2", "Command3", "Command4",
                                              "Command5", "Command6", "Command8", "Command9"}))
        << "all but Save";
    EXPECT_FALSE(child<QLabel>(w, "Text10")->isVisible());
    EXPECT_FALSE(child<QPushButton>(w, "Command4")->isEnabled()) << "no spell package yet";
    for (QWidget *c : w->findChildren<QWidget *>()) {
        if (!(c->focusPolicy() & Qt::TabFocus) || c->window() != w)
            continue;
        QString name = c->accessibleName();
        if (auto *b = qobject_cast<QAbstractButton *>(c))
            name += b->text();
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->buddy() == c)
                name += l->text();
        EXPECT_FALSE(name.isEmpty()) << "unnamed control " << c->objectName().toStdString() << " ("
                                     << c->metaObject()->className() << ")";
    }
    w->close();
}

TEST(QuickWindow, CreateNewTakesAltWEditsUntilSaveAndTheEndsSaySoOnEveryPress)
{
    QuickHome home;
    QWidget *w = home.openQuick();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(enabledButtons(w),
              QStringList({"Command1", "Command10", "Command11", "Command2", "Command3", "Command4", "Command6"}))
        << "no row: Delete, Edit and Print wait for one";
    home.messages.clear();
    press(bar(w), "Command3");
    press(bar(w), "Command4");
    EXPECT_EQ(testsupport::texts(home.messages),
              QStringList({"You are on the last quick appraisal...", "You are on the first quick appraisal"}));

    ASSERT_TRUE(QApplication::focusWidget() && QApplication::focusWidget()->window() == w);
    // An access key clicks its button after the button shows it pressed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
    ASSERT_TRUE(shelltest::waitUntil([&] { return child<QPushButton>(bar(w), "Command7")->isEnabled(); }));
    EXPECT_EQ(enabledButtons(w), QStringList{"Command7"}) << "editing: Save only";
    EXPECT_FALSE(child<QTableView>(w, "Grid1")->isEnabled());
    EXPECT_EQ(child<QTableView>(w, "Grid1")->palette().color(QPalette::Base), QColor(235, 235, 235));
    EXPECT_EQ(child<QLabel>(w, "Text10")->text(), "List is disabled.  Will be enabled when save button is pressed.");
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "txtCname"));
    QTest::keyClicks(QApplication::focusWidget(), "Avery");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

    // A visit to the cover page and back brings the list, not the buttons.
    auto *pages = child<QTabWidget>(w, "pageFrame");
    pages->setCurrentIndex(1);
    EXPECT_FALSE(child<QWidget>(w, "Commandgroup1")->isVisible());
    EXPECT_EQ(child<QLabel>(w, "Text10")->text(), "List is disabled.  Click on Client/Appraisal tab to enable.");
    pages->setCurrentIndex(0);
    EXPECT_TRUE(child<QTableView>(w, "Grid1")->isEnabled());
    EXPECT_EQ(child<QTableView>(w, "Grid1")->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(enabledButtons(w), QStringList{"Command7"});
    type(child<QWidget>(w, "txtCaddr1"), "1 Main St");
    EXPECT_TRUE(child<QTableView>(w, "Grid1")->isEnabled()) << "an edit after the visit keeps the list";
    EXPECT_FALSE(child<QLabel>(w, "Text10")->isVisible());

    home.messages.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(shelltest::waitUntil([&] { return !home.messages.shown().empty(); }));
    EXPECT_EQ(testsupport::texts(home.messages), QStringList{"Quick Appraisal Saved........."});
    EXPECT_EQ(home.stored("quick", "cname", home.session.area("quick").recno()).toString().trimmed(), "Avery");
    press(bar(w), "Command6");
    type(child<QWidget>(w, "txtCname"), "Brook");
    press(bar(w), "Command7");

    home.messages.clear();
    for (const char *b : {"Command1", "Command4", "Command4", "Command2", "Command3", "Command3"})
        press(bar(w), b);
    EXPECT_EQ(testsupport::texts(home.messages),
              QStringList({"You are on the first quick appraisal", "You are on the first quick appraisal",
                           "You are on the last quick appraisal...", "You are on the last quick appraisal..."}));
    EXPECT_EQ(child<QLineEdit>(w, "txtCname")->text(), "Brook");

    // Deleting the last shows the first.
    auto yes = shelltest::whenShown("delconfirmquick", [](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), "Delete Quick Appraisal Confirmation");
        press(d, "cmdYes");
    });
    press(bar(w), "Command9");
    EXPECT_TRUE(*yes);
    EXPECT_EQ(child<QLineEdit>(w, "txtCname")->text(), "Avery");
    EXPECT_EQ(child<QTableView>(w, "Grid1")->model()->rowCount(), 1);
    w->close();
}

TEST(QuickWindow, TheValuationsFollowTheirTypesAndASecondOneIsClearedOnlyWhenTheUserSaysSo)
{
    QuickHome home;
    home.addQuick({{{"cname", "Avery"}, {"cvaltype", "Fair Market Value"}, {"cvaltypeo", "Fair Market Value"}}});
    QWidget *w = home.openQuick();
    ASSERT_NE(w, nullptr);
    auto *other = child<QLineEdit>(w, "txtCvaltypeo");
    EXPECT_FALSE(other->isEnabled());
    choose(child<QComboBox>(w, "cboCvaltype"), "Other");
    EXPECT_EQ(field(home, "cvaltypeo"), "");
    EXPECT_TRUE(other->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), other) << "the free text takes the focus";
    QTest::keyClicks(QApplication::focusWidget(), "Estate Value");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(field(home, "cvaltypeo"), "Estate Value");
    EXPECT_EQ(child<QLineEdit>(w, "Text3")->text(), "Estate Value");
    choose(child<QComboBox>(w, "cboCvaltype"), "Market Value");
    EXPECT_EQ(field(home, "cvaltype"), "Market Value");
    EXPECT_EQ(field(home, "cvaltypeo"), "Market Value");
    EXPECT_FALSE(other->isEnabled());

    auto *second = child<QCheckBox>(w, "chkLuseval2");
    auto *type2 = child<QComboBox>(w, "cboCvaltype2");
    EXPECT_FALSE(type2->isVisible());
    tick(second);
    EXPECT_TRUE(type2->isVisible());
    EXPECT_FALSE(child<QLineEdit>(w, "Text4")->isHidden()) << "the second value is offered on the object page";
    choose(type2, "Replacement Value");
    home.rows().write("quick", "ivalue2", practicetest::money("500"));
    home.messages.answer(common::Answer::No);
    tick(second);
    EXPECT_TRUE(second->isChecked()) << "No keeps it ticked";
    EXPECT_EQ(field(home, "cvaltype2"), "Replacement Value");
    EXPECT_EQ(home.session.area("quick").value("ivalue2").toDecimal(), practicetest::money("500"));
    EXPECT_EQ(home.messages.shown().back().text, "Clear the second valuation?");
    home.messages.answer(common::Answer::Yes);
    tick(second);
    EXPECT_FALSE(second->isChecked());
    EXPECT_EQ(field(home, "cvaltype2"), "");
    EXPECT_EQ(home.session.area("quick").value("ivalue2").toDecimal().units(), 0);
    EXPECT_FALSE(home.session.area("quick").value("luseval2").toBool());
    w->close();
}

TEST(QuickWindow, TheCoverPageInsertsCodesAtTheCursorAndKeepsWhatACancelLeaves)
{
    QuickHome home;
    home.setCompany({{"sigd", ""}, {"sig", "/pictures/sig.png"}});
    home.addQuick({{{"cname", "Avery"}, {"mcover", "Dear NAME,"}, {"mesigdiscl", "My own"}}});
    QWidget *w = home.openQuick();
    ASSERT_NE(w, nullptr);
    child<QTabWidget>(w, "pageFrame")->setCurrentIndex(1);
    QApplication::clipboard()->setText("kept");
    auto *cover = child<QPlainTextEdit>(w, "edtCover");
    cover->setFocus();
    QTextCursor at = cover->textCursor();
    at.setPosition(5);
    at.setPosition(9, QTextCursor::KeepAnchor);
    cover->setTextCursor(at);
    auto *codes = child<QComboBox>(w, "cboMerge1");
    EXPECT_EQ(codes->count(), 26);
    choose(codes, "<clientcity>");
    EXPECT_TRUE(shelltest::waitUntil([&] { return field(home, "mcover") == "Dear <clientcity>,"; }))
        << "the selection replaced: " << field(home, "mcover").toStdString();
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
    EXPECT_EQ(codes->currentIndex(), -1);
    EXPECT_EQ(w->focusWidget(), cover) << "the cover has the focus in the window";

    home.messages.clear();
    press(w, "cmdLoadDisclaimer");
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_EQ(home.messages.shown()[0].title, "Default signature disclaimer empty");
    EXPECT_EQ(home.messages.shown()[0].text,
              "The default electronic signature disclaimer field is empty.\n\nYou can enter a disclaimer directly here "
              "in the quick appraisal.  To setup\na default signature disclaimer open any appraisal and open the cover "
              "pages tab andthen the e-signature and disclaimer tab.");
    EXPECT_EQ(field(home, "mesigdiscl"), "My own");
    EXPECT_EQ(w->focusWidget(), child<QWidget>(w, "edtMesigdiscl"));

    auto previous = images::forms::setPictureChooser([](QWidget *, const QString &, const QString &label) {
        EXPECT_EQ(label, "Select File");
        return QString();
    });
    press(w, "cmdSelectSig");
    images::forms::setPictureChooser(previous);
    EXPECT_EQ(home.session.area("company").text("sig").trimmed(), "/pictures/sig.png") << "a cancel keeps it";

    // A document from the library, into cover 2 only.
    home.add("template", {{"type", "TRANSMITTAL"}, {"descriptio", "Letter"}, {"content", " \nDear client\n "}});
    auto picked = shelltest::whenShown("gridformquickcover2", [](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), "Select Document for Cover ");
        press(d, "Command2");
    });
    press(w, "cmdCover2");
    EXPECT_TRUE(*picked);
    EXPECT_EQ(home.session.area("quick").text("mcover2"), "\nDear client\n");
    EXPECT_EQ(field(home, "mcover"), "Dear <clientcity>,");

    // A double click copies too, as the list's tip says.
    auto clicked = shelltest::whenShown("gridformquickcover", [](QWidget *d) {
        auto *grid = child<QTableView>(d, "Grid1");
        ASSERT_TRUE(shelltest::waitUntil([&] { return grid->visualRect(grid->model()->index(0, 0)).height() > 0; }));
        const QRect cell = grid->visualRect(grid->model()->index(0, 0));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        if (d->isVisible()) {
            ADD_FAILURE() << "the double click did not copy";
            press(d, "cmdClose");
        }
    });
    press(w, "cmdCover1");
    EXPECT_TRUE(*clicked);
    EXPECT_EQ(home.session.area("quick").text("mcover"), "\nDear client\n");
    w->close();
}

TEST(QuickWindow, TheBrowseListMovesTheWindowAndWritesAnEditedValue)
{
    QuickHome home;
    home.addQuick({{{"cname", "Avery"}}, {{"cname", "Brook"}}});
    QWidget *w = home.openQuick();
    ASSERT_NE(w, nullptr);
    auto browsed = shelltest::whenShown("gridformquick", [&](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), "Browse Quick Appraisals ");
        auto *grid = child<QTableView>(d, "Grid1");
        ASSERT_EQ(grid->model()->rowCount(), 2);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        ASSERT_TRUE(shelltest::waitUntil([&] { return field(home, "cname") == "Brook"; })) << "the pick moves the table";
        // Keys go to the control that has the focus in the browse window.
        ASSERT_EQ(d->focusWidget(), grid);
        QTest::keyClick(d->focusWidget(), Qt::Key_End);
        ASSERT_EQ(grid->currentIndex().column(), 3);
        QTest::keyClick(d->focusWidget(), Qt::Key_F2);
        ASSERT_TRUE(shelltest::waitUntil([&] {
            return qobject_cast<QLineEdit *>(d->focusWidget()) && grid->isAncestorOf(d->focusWidget());
        })) << "the cell opens its editor";
        QTest::keyClicks(d->focusWidget(), "1250");
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(shelltest::waitUntil([&] {
            return home.session.area("quick").value("ivalue").toDecimal() == practicetest::money("1250");
        }));
        press(d, "cmdClose");
    });
    press(bar(w), "Command10");
    EXPECT_TRUE(*browsed);
    EXPECT_EQ(child<QLineEdit>(w, "txtCname")->text(), "Brook") << "the row last picked is shown";
    EXPECT_EQ(home.session.area("quick").value("ivalue").toDecimal(), practicetest::money("1250"));
    w->close();
}

TEST(QuickWindow, OnlyAnAdministratorChangesTheSignatureInMultiUserMode)
{
    QuickHome home;
    home.setCompany({{"multi", true}});
    home.addQuick({{{"cname", "Avery"}}});
    home.session.setVar("_useradmin", false);
    QWidget *w = home.openQuick();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(child<QPushButton>(w, "cmdSelectSig")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, "cmdRemoveSig")->isEnabled());
    w->close();
}

TEST(QuickWindow, TheObjectPageShowsAddsAndViewsPicturesAndEscapeClosesOnlyWhileBrowsing)
{
    QuickHome home;
    home.addQuick({{{"cname", "Avery"}, {"cvaltype", "Other"}, {"cvaltypeo", "Estate Value"},
                    {"mpict3", home.path("moved.jpg")}}});
    home.session.setVar("_appraisername", "Ann Lee");
    home.session.setVar("_picturesfolder", home.path());
    QWidget *w = home.openQuick();
    ASSERT_NE(w, nullptr);
    auto *pages = child<QTabWidget>(w, "pageFrame");
    pages->setCurrentIndex(2);
    auto *object = child<QWidget>(w, "pgObject");
    EXPECT_EQ(child<QLineEdit>(object, "Text3")->text(), "Estate Value");
    EXPECT_FALSE(child<QLineEdit>(object, "Text3")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(object, "Text4")->isVisibleTo(object)) << "no second valuation";
    EXPECT_TRUE(child<QLabel>(object, "Text9")->isVisible()) << "slot 3's file is missing";

    home.messages.clear();
    QTest::mouseClick(child<QWidget>(object, "Image1"), Qt::LeftButton);
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_EQ(home.messages.shown()[0].title, "No image to view");
    EXPECT_EQ(home.messages.shown()[0].text, "Sorry Ann Lee, There is no image to preview.  Add an image first.");

    const QString photo = home.picture("photo.png", 60, 40);
    QString openedIn, label;
    auto previous = images::forms::setPictureChooser([&](QWidget *, const QString &folder, const QString &l) {
        openedIn = folder;
        label = l;
        return photo;
    });
    press(object, "Command1");
    images::forms::setPictureChooser(previous);
    EXPECT_EQ(label, "Please Select Picture");
    EXPECT_EQ(openedIn, home.path()) << "an empty slot's picker opens in the Pictures folder";
    EXPECT_EQ(field(home, "mpict1"), photo);
    EXPECT_TRUE(child<images::forms::PictureBox>(object, "Image1")->hasPicture());
    {
        ScriptedSpelling package;
        package.answer = [](QString &) { return true; };
        pages->setCurrentIndex(1);
        pages->setCurrentIndex(2);
        home.messages.clear();
        press(object, "Command4");
        EXPECT_EQ(testsupport::texts(home.messages).back(), "Spell Check Finished") << "the package is installed";
    }
    press(object, "cmdDelete3");
    EXPECT_EQ(field(home, "mpict3"), "");
    EXPECT_FALSE(child<QLabel>(object, "Text9")->isVisible()) << "the placeholder again";

    // Escape: nothing while editing, the window closes while browsing.
    pages->setCurrentIndex(0);
    press(bar(w), "Command8");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible()) << "editing: Close is disabled";
    press(bar(w), "Command7");
    QPointer<QWidget> gone(w);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(shelltest::waitUntil([&] { return !gone || !gone->isVisible(); }));
    EXPECT_FALSE(home.session.hasVar("_qp1")) << "closing released the slot variables";
}

namespace {

QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(20000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// The printout from the window's Print, read back from its PDF: money as the
// appraisal report prints it, no empty date or flex heading, and the date
// typed on the client page kept by Save, or refused with a message.
TEST(QuickWindow, PrintShowsTheAmountTheTypedDateAndOnlyTheLinesThatHoldSomething)
{
    QuickHome home;
    home.addQuick({{{"cname", "Avery"}, {"cotype", "Vase"}, {"cvaltype", "Fair Market Value"},
                    {"ivalue", practicetest::money("1250.50")}, {"label", "Flex Field"}}});
    QWidget *w = home.openQuick();
    ASSERT_NE(w, nullptr);
    auto *window = qobject_cast<quick::forms::QuickWindow *>(w);
    ASSERT_NE(window, nullptr);
    window->printMode = platform::report::Listener::Mode::Pdf;
    window->printOptions.pdfPath = home.path("quick.pdf");
    auto print = [&] {
        QFile::remove(window->printOptions.pdfPath);
        press(bar(w), "Command5");
        return pdfText(window->printOptions.pdfPath);
    };

    QString text = print();
    EXPECT_TRUE(text.contains("Fair Market Value: $1,250.50")) << text.toStdString();
    EXPECT_FALSE(text.contains("Effective Date")) << "no date, no line";
    EXPECT_FALSE(text.contains("/  /"));
    EXPECT_FALSE(text.contains("Flex Field")) << "no flex text, no heading";

    auto *date = child<QLineEdit>(w, "txtDeffdate");
    struct Case {
        const char *typed;
        QDate stored;
        const char *message;
        const char *what;
    } cases[] = {
        {"04/14/2025", QDate(2025, 4, 14), nullptr, "month/day/year, stored by Save"},
        {"14/04/2025", QDate(2025, 4, 14), "\"14/04/2025\" is not a date. Type the date as month/day/year, for example 04/14/2025.",
         "refused with a message, the stored date kept"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        press(bar(w), "Command8");
        date->setFocus(Qt::TabFocusReason);
        date->selectAll();
        QTest::keyClicks(date, QString::fromLatin1(c.typed));
        home.messages.clear();
        press(bar(w), "Command7");
        const QStringList shown = testsupport::texts(home.messages);
        EXPECT_EQ(shown.contains(QString::fromLatin1(c.message ? c.message : "")), c.message != nullptr)
            << shown.join('|').toStdString();
        EXPECT_TRUE(shown.contains("Quick Appraisal Saved.........")) << shown.join('|').toStdString();
        EXPECT_EQ(home.stored("quick", "deffdate", home.session.area("quick").recno()).toDate().toQDate(), c.stored);
    }
    text = print();
    EXPECT_TRUE(text.contains("Effective Date: 04/14/2025")) << text.toStdString();

    home.rows().write("quick", "codesc2", QStringLiteral("A hairline crack at the rim"));
    text = print();
    EXPECT_TRUE(text.contains("Flex Field")) << "the heading stands over its text";
    EXPECT_TRUE(text.contains("A hairline crack at the rim"));
    w->close();
}
