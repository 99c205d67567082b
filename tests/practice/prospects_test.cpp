// The prospects book reached from the toolbar: moving, adding, deleting,
// finding by last name, printing and mapping one prospect, and making a new
// appraisal for one, with the names that may not become a folder refused.

#include "practicehome.h"

#include "binding/services.h"
#include "platform/report/forms/previewwindow.h"
#include "practice/forms/prospectswindow.h"
#include "practice/prospects.h"
#include "store/catalogue.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace practicetest;
using platform::dbf::Date;
using platform::dbf::Decimal;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

void addProspects(PracticeHome &home, const std::vector<Row> &rows)
{
    for (const Row &r : rows)
        home.session.area("prospect").append(r);
    home.reopen();
}

QWidget *openBook(PracticeHome &home)
{
    auto *button = home.window().findChild<QToolButton *>("cmdProspects");
    EXPECT_TRUE(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QWidget *book = nullptr;
    shelltest::waitUntil([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "prospects_contacts" && w->isVisible())
                book = w;
        return book != nullptr;
    });
    EXPECT_NE(book, nullptr);
    if (book) {
        QApplication::setActiveWindow(book);
        (void)QTest::qWaitForWindowActive(book, 2000);
    }
    return book;
}

QString lastName(QWidget *book)
{
    return child<QLineEdit>(book, "txtLastname")->text();
}

TEST(Prospects, TheMapQueryKeepsEveryPartOfTheAddressInItsValue)
{
    const std::pair<const char *, const char *> cases[] = {
        {"1 Main St, Ottawa ON K1A 0B1", "1+Main+St,+Ottawa+ON+K1A+0B1"},
        {"5 A&B #2", "5+A%26B+%232"},
        {"100% Rd", "100%25+Rd"},
        {"Café", "Caf%C3%A9"},
        {"a=b+c", "a%3Db%2Bc"},
    };
    for (const auto &[text, value] : cases)
        EXPECT_EQ(practice::queryValue(QString::fromUtf8(text)), value) << text;

    PracticeHome home;
    addProspects(home, {{{"address1", "1 Main St"}, {"city", "Ottawa"}, {"state", "ON"}, {"zip", "K1A 0B1"},
                         {"address2", "Suite 9"}, {"country", "Canada"}}});
    QList<QUrl> opened;
    auto previous = workspace::binding::setUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    QWidget *book = openBook(home);
    press(book, "Command2");
    workspace::binding::setUrlOpener(previous);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front().toEncoded(), "https://www.google.com/maps?q=1+Main+St,+Ottawa+ON+K1A+0B1");
    book->close();
}

TEST(Prospects, MovingStaysAtBothEndsAndADeletedProspectIsGoneEverywhere)
{
    PracticeHome home;
    QWidget *book = openBook(home);
    home.messages.clear();
    press(book, "cmdNext");
    press(book, "cmdPrev");
    EXPECT_EQ(testsupport::texts(home.messages),
              QStringList({"You are on the last prospect...", "You are on the first prospect"})) << "an empty book";
    for (const char *off : {"cmdCopy", "cmdPrint", "cmdDelete", "cmdEdit"})
        EXPECT_FALSE(child<QPushButton>(book, off)->isEnabled()) << off << ": no prospect to act on";
    book->close();

    addProspects(home, {{{"lastname", "Avery"}}, {{"lastname", "Brook"}}, {{"lastname", "Crane"}}});
    book = openBook(home);
    home.messages.clear();
    press(book, "cmdPrev");
    EXPECT_EQ(lastName(book), "Avery");
    press(book, "cmdLast");
    press(book, "cmdNext");
    EXPECT_EQ(lastName(book), "Crane");
    EXPECT_EQ(testsupport::texts(home.messages),
              QStringList({"You are on the first prospect", "You are on the last prospect..."}));

    // "No" still shows the first prospect.
    press(book, "cmdNext");
    auto no = shelltest::whenShown("delconfirm12", [](QWidget *d) { press(d, "cmdNo"); });
    press(book, "cmdPrev");
    press(book, "cmdDelete");
    EXPECT_TRUE(*no);
    EXPECT_EQ(lastName(book), "Avery");
    press(book, "cmdNext");
    auto yes = shelltest::whenShown("delconfirm12", [](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), "Delete Confirmation");
        press(d, "cmdYes");
    });
    press(book, "cmdDelete");
    EXPECT_TRUE(*yes);
    EXPECT_EQ(lastName(book), "Avery");
    auto *list = child<QTableView>(book, "Grid1");
    EXPECT_EQ(list->model()->rowCount(), 2) << "the list no longer holds Brook";
    home.messages.clear();
    withWindow("find_prospect", [&] { press(book, "cmdSearch"); }, [&](QWidget *f) {
        type(child<QLineEdit>(f, "txtName"), "Brook");
        press(f, "cmdFind");
        EXPECT_TRUE(f->isVisible()) << "not found: the search stays open";
        press(f, "cmdClose");
    });
    EXPECT_EQ(testsupport::texts(home.messages), QStringList{"Prospect not found with a name of Brook try again..."});
    book->close();
    auto prospects = Table::open(home.data("sharedfiles/prospect.dbf"), OpenMode::ReadOnly);
    EXPECT_TRUE(prospects->isDeleted(2));
}

TEST(Prospects, TheSearchFindsTheWholeLastNameOfTheFirstEntered)
{
    PracticeHome home;
    const QString longName = "Featherstonehaugh-Wolfeschlegel"; // 31 characters
    addProspects(home, {{{"firstname", "Ann"}, {"lastname", "Jones"}},
                        {{"firstname", "Sam"}, {"lastname", "Smith"}},
                        {{"firstname", "Tom"}, {"lastname", "Smith"}},
                        {{"firstname", "Liv"}, {"lastname", longName}}});
    QWidget *book = openBook(home);
    struct Case {
        QString typed;
        QString first; // the first name shown afterwards
        bool found;
    };
    const Case cases[] = {
        {"  smith ", "Sam", true},
        {longName.toLower(), "Liv", true},
        {"Smi", "Ann", false},
    };
    for (const Case &c : cases) {
        press(book, "cmdLast");
        home.messages.clear();
        bool stayed = false;
        QString left;
        withWindow("find_prospect", [&] { press(book, "cmdSearch"); }, [&](QWidget *f) {
            type(child<QLineEdit>(f, "txtName"), c.typed);
            press(f, "cmdFind");
            stayed = f->isVisible();
            left = child<QLineEdit>(f, "txtName")->text();
            if (stayed)
                press(f, "cmdClose");
        });
        EXPECT_EQ(child<QLineEdit>(book, "txtFirstname")->text(), c.first) << c.typed.toStdString();
        EXPECT_EQ(stayed, !c.found) << c.typed.toStdString();
        if (!c.found) {
            EXPECT_EQ(testsupport::texts(home.messages), QStringList{"Prospect not found with a name of Smi try again..."});
            EXPECT_EQ(home.messages.shown().front().timeoutMs, 2000);
            EXPECT_TRUE(left.isEmpty()) << "the box is emptied";
        }
    }
    book->close();
}

TEST(Prospects, ThePrintoutShowsOnlyTheCurrentProspect)
{
    PracticeHome home;
    addProspects(home, {{{"lastname", "Avery"}}, {{"lastname", "Brook"}, {"note", "Call after the auction.\nBring the ledger."}},
                        {{"lastname", "Crane"}}});
    QWidget *book = openBook(home);
    std::vector<platform::report::Page> pages;
    auto *window = qobject_cast<practice::forms::ProspectsWindow *>(book);
    ASSERT_NE(window, nullptr);
    window->printOptions.showPreview = [&](platform::report::forms::PreviewWindow &w) { pages = w.pages(); };
    press(book, "cmdNext");
    press(book, "cmdPrint");
    QString all;
    for (const auto &page : pages)
        for (const auto &op : page.ops)
            if (op.kind == platform::report::DrawOp::Text)
                all += op.text + '|';
    EXPECT_TRUE(all.contains("Brook")) << all.toStdString();
    EXPECT_TRUE(all.contains("Bring the ledger.")) << "the notes stretch";
    EXPECT_FALSE(all.contains("Avery") || all.contains("Crane"));
    EXPECT_EQ(lastName(book), "Brook") << "the book stays on the prospect";
    book->close();
}

TEST(Prospects, AddNewKeepsItsRowAndEditingOffersOnlySave)
{
    PracticeHome home;
    addProspects(home, {{{"lastname", "Avery"}, {"rate", money("85.50")}}});
    QWidget *book = openBook(home);
    EXPECT_EQ(child<QLineEdit>(book, "txtRate")->text(), "$85.50") << "a stored rate with cents shows whole";
    press(book, "cmdAddNew");
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(book, "txtConttitle"));
    for (const char *off : {"cmdFirst", "cmdClose", "cmdCopy", "cmdDelete", "cmdAddNew"})
        EXPECT_FALSE(child<QPushButton>(book, off)->isEnabled()) << off;
    type(child<QLineEdit>(book, "txtState"), "on");
    type(child<QLineEdit>(book, "txtRate"), "12.5");
    type(child<QLineEdit>(book, "txtRate"), "1234");
    type(child<QLineEdit>(book, "txtPhone1"), "6135550123");
    book->close(); // the close box works while editing, and keeps the row
    auto prospects = Table::open(home.data("sharedfiles/prospect.dbf"), OpenMode::ReadOnly);
    ASSERT_EQ(prospects->recordCount(), 2u);
    EXPECT_EQ(prospects->value(2, "state").toString(), "ON");
    EXPECT_EQ(prospects->value(2, "rate").toDecimal(), money("1234")) << "a quoted rate is whole";
    EXPECT_EQ(prospects->value(2, "phone1").toString(), "(613) 555-0123");
    EXPECT_EQ(prospects->value(1, "rate").toDecimal(), money("85.50")) << "kept until a rate is typed";
}

// The window that makes the appraisal, reached with "Copy to Appraisal".
void copyToAppraisal(PracticeHome &home, const std::function<void(QWidget *)> &act)
{
    QWidget *book = openBook(home);
    press(book, "cmdLast");
    withWindow("appraisal_create_from_prospect", [&] { press(book, "cmdCopy"); }, act);
}

TEST(Prospects, CopyToAppraisalMakesTheAppraisalWithTheProspectAsItsClient)
{
    for (const bool multi : {false, true}) {
        PracticeHome home;
        if (multi) {
            home.setCompany({{"multi", true}});
            home.session.multi = true;
            home.session.setVar("_appraiserid", 1);
        }
        addProspects(home, {{{"conttitle", "Dr."},
                             {"firstname", "Ada"},
                             {"lastname", "Lovelace"},
                             {"contname", "Addie"},
                             {"company", "Analytical Ltd"},
                             {"address1", "12 St James Sq"},
                             {"address2", "Flat 2"},
                             {"city", "London"},
                             {"state", "LN"},
                             {"zip", "SW1Y 4JH"},
                             {"country", "England"},
                             {"phone1", "(613) 555-0101"},
                             {"phone2", "(613) 555-0102"},
                             {"cell", "(613) 555-0103"},
                             {"fax", "(613) 555-0104"},
                             {"email", "ada@example.org"},
                             {"website", "https://example.org"},
                             {"comment", "Engine papers"},
                             {"note", "Notes on the engine.\nSecond line."},
                             {"rate", money("150")},
                             {"fee", money("2500.75")},
                             {"datestart", Date(2025, 1, 9)}}});
        const QByteArray prospectBefore = testsupport::readAll(home.data("sharedfiles/prospect.dbf"));
        copyToAppraisal(home, [&](QWidget *w) {
            EXPECT_EQ(w->windowTitle(), "Create a new appraisal");
            type(child<QLineEdit>(w, "txtDatabase3"), "Ada Estate/2024");
            EXPECT_EQ(child<QLineEdit>(w, "txtDatabase3")->text(), "AdaEstate2024");
            type(child<QLineEdit>(w, "txtDescript4"), "Engine papers");
            press(w, "Command1");
        });
        const std::string mode = multi ? "multi-user" : "single-user";
        EXPECT_EQ(home.session.global, "AdaEstate2024") << mode;
        EXPECT_EQ(home.window().windowTitle(), "Tavrell Ostrand Edition-The current active appraisal is AdaEstate2024");
        home.session.closeAll();
        auto prospect = Table::open(home.data("sharedfiles/prospect.dbf"), OpenMode::ReadOnly);
        auto customer = Table::open(home.data("AdaEstate2024/customer.dbf"), OpenMode::ReadOnly);
        ASSERT_EQ(customer->recordCount(), 1u) << mode;
        for (const char *f : {"conttitle", "firstname", "lastname", "contname", "company", "address1", "address2", "city",
                              "state", "zip", "country", "phone1", "phone2", "cell", "fax", "email", "website", "comment",
                              "note", "rate", "fee"})
            EXPECT_EQ(customer->value(1, f), prospect->value(1, f)) << mode << ": " << f;
        EXPECT_EQ(customer->value(1, "customerid").toString().trimmed(), "AdaEstate2024");
        EXPECT_EQ(customer->value(1, "datestart").toDate().toQDate(), home.clock.now().date()) << "today, not the follow-up";
        EXPECT_FALSE(customer->value(1, "draftmode").toBool());
        prospect->close();
        EXPECT_EQ(testsupport::readAll(home.data("sharedfiles/prospect.dbf")), prospectBefore) << "the prospect never changes";
        auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::ReadOnly);
        const auto rows = store::catalogueRows(*db);
        ASSERT_EQ(rows.back().name, "AdaEstate2024");
        EXPECT_EQ(rows.back().descript, "Engine papers");
        EXPECT_TRUE(rows.back().show);
        EXPECT_FALSE(rows.back().noadd);
        EXPECT_FALSE(rows.back().include);
        EXPECT_EQ(rows.back().lastopen.toQDateTime(), home.clock.now());
        auto info = Table::open(home.data("sharedfiles/appraiserinfo.dbf"), OpenMode::ReadOnly);
        EXPECT_EQ(home.company("lastdb").toString().trimmed() == "AdaEstate2024", !multi) << mode;
        EXPECT_EQ(info->value(1, "lastdb").toString().trimmed() == "AdaEstate2024", multi) << mode;
    }
}

TEST(Prospects, NamesThatCannotBeANewFolderAreRefused)
{
    PracticeHome home;
    home.addAppraisal("Zeta");
    home.addAppraisal("Gone");
    home.session.closeAll();
    QDir(home.data("Gone")).removeRecursively();
    {
        auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Exclusive);
        for (uint32_t r = 1; r <= db->recordCount(); ++r)
            if (db->value(r, "database").toString().trimmed() == "Gone")
                db->deleteRow(r);
    }
    QDir().mkpath(home.data("Old"));
    QFile old(home.data("Old/keep.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the user's");
    old.close();
    home.reopen();
    store::CreateAppraisal create(home.session, home.places);
    const std::pair<const char *, const char *> cases[] = {
        {"My Estate/2024", "MyEstate2024"}, {"///", ""},     {"SAMPLE", ""},       {"sample", ""},
        {"SAMPLE2", "SAMPLE2"},             {"zeta", ""},    {"sharedfiles", ""},  {"..", ""},
        {"reports", ""},                    {"Old", ""},     {"Gone", "Gone"},
    };
    for (const auto &[typed, accepted] : cases)
        EXPECT_EQ(create.checkName(typed).name, accepted) << typed;
    EXPECT_EQ(testsupport::readAll(home.data("Old/keep.txt")), "the user's");
}

TEST(Prospects, CancellingOrAFailureChangesNoFileAndKeepsTheOpenAppraisal)
{
    for (const bool multi : {false, true}) {
        PracticeHome home;
        if (multi) {
            home.setCompany({{"multi", true}});
            home.session.multi = true;
        }
        addProspects(home, {{{"lastname", "Lovelace"}}});
        home.session.closeAll();
        const QByteArray before = testsupport::readAll(home.data("sharedfiles/database.dbf"));
        home.reopen();
        home.messages.clear();
        copyToAppraisal(home, [&](QWidget *w) {
            type(child<QLineEdit>(w, "txtDatabase3"), "Never");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        EXPECT_TRUE(testsupport::texts(home.messages).contains("Appraisal not created, please wait..."));
        EXPECT_EQ(home.session.global, "sample");
        home.session.closeAll();
        EXPECT_EQ(testsupport::readAll(home.data("sharedfiles/database.dbf")), before) << (multi ? "multi" : "single");
        EXPECT_FALSE(QFileInfo::exists(home.data("Never")));
        EXPECT_FALSE(QFileInfo::exists(home.data("sharedfiles/temp.dbf"))) << "no safety copy";
    }

    // The template's client table is missing: the failure is shown and nothing stays.
    PracticeHome home;
    addProspects(home, {{{"lastname", "Lovelace"}}});
    home.session.closeAll();
    QFile::remove(home.data("default/customer.dbf"));
    const QByteArray before = testsupport::readAll(home.data("sharedfiles/database.dbf"));
    home.reopen();
    shelltest::ScriptedPresenter presenter;
    shelltest::PresenterScope scope(&presenter);
    copyToAppraisal(home, [&](QWidget *w) {
        type(child<QLineEdit>(w, "txtDatabase3"), "Broken");
        press(w, "Command1");
    });
    EXPECT_EQ(presenter.shown.size(), 1u) << "the failure is shown";
    EXPECT_FALSE(testsupport::texts(home.messages).join('|').contains("created, please wait"));
    EXPECT_FALSE(QFileInfo::exists(home.data("Broken")));
    EXPECT_EQ(home.session.global, "sample") << "the previous appraisal is open again";
    EXPECT_TRUE(home.session.isOpen("object"));
    home.session.closeAll();
    EXPECT_EQ(testsupport::readAll(home.data("sharedfiles/database.dbf")), before);
}

TEST(Prospects, AnAppraisalAnotherAppraiserMadeMeanwhileIsRefused)
{
    PracticeHome home;
    home.setCompany({{"multi", true}});
    home.session.multi = true;
    home.session.setVar("_appraiserid", 1);
    addProspects(home, {{{"lastname", "Lovelace"}}});
    copyToAppraisal(home, [&](QWidget *w) {
        type(child<QLineEdit>(w, "txtDatabase3"), "Est");
        EXPECT_EQ(child<QLineEdit>(w, "txtDatabase3")->text(), "Est") << "free when typed";
        QProcess peer;
        peer.start(QStringLiteral(TV_PRACTICE_PEER), {home.data(""), "Est"});
        ASSERT_TRUE(peer.waitForFinished(30000));
        EXPECT_EQ(QString::fromUtf8(peer.readAllStandardOutput()).trimmed(), "created")
            << peer.readAllStandardError().toStdString();
        home.messages.clear();
        press(w, "Command1");
        EXPECT_TRUE(w->isVisible()) << "refused: the window stays";
        EXPECT_FALSE(testsupport::texts(home.messages).isEmpty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    home.session.closeAll();
    auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::ReadOnly);
    int est = 0;
    for (const store::CatalogueRow &r : store::catalogueRows(*db))
        est += r.name == "Est";
    EXPECT_EQ(est, 1) << "only the peer's";
    auto customer = Table::open(home.data("Est/customer.dbf"), OpenMode::ReadOnly);
    EXPECT_EQ(customer->value(1, "lastname").toString().trimmed(), "Peer") << "the peer's appraisal untouched";
}

} // namespace
