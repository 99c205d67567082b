// The list of all clients: what it gathers from the catalogue and the client
// tables (and what it passes over), its navigation, and the launcher around
// its window, reached from the toolbar, with the appraisal it reopens.

#include "practicehome.h"

#include "binding/services.h"
#include "practice/clientsall.h"
#include "practice/forms/widgets.h"
#include "store/firstrun.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace practicetest;
using platform::dbf::Decimal;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

// Every file of the data folder and beside it, with its bytes.
std::map<QString, QByteArray> snapshot(const QString &folder)
{
    std::map<QString, QByteArray> files;
    QDir root(folder);
    for (const QString &rel : root.entryList(QDir::Files))
        files[rel] = testsupport::readAll(root.filePath(rel));
    for (const QString &sub : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const auto &[name, bytes] : snapshot(root.filePath(sub)))
            files[sub + '/' + name] = bytes;
    return files;
}

// The catalogue of the fixture: what is listed and what is passed over.
void fillCatalogue(PracticeHome &home)
{
    home.addAppraisal("Sampler", {{{"customerid", "Sampler"}, {"lastname", "Quill"}}});
    home.addAppraisal("Zeta", {{{"customerid", "Zeta"},
                                {"firstname", "Ada"},
                                {"state", "on"},
                                {"phone1", "6135550123"},
                                {"rate", money("1234.5")},
                                {"website", "javascript:alert(1)"},
                                {"note", "Viewing notes at https://x.org today."}}});
    home.addAppraisal("smith", {{{"customerid", "smith"}, {"lastname", "First"}, {"website", "https://x.org"}},
                                {{"customerid", "smith"}, {"lastname", "Second"}}});
    home.addAppraisal("Hidden", {{{"customerid", "Hidden"}}}, false);
    home.addAppraisal("Closed", {{{"customerid", "Closed"}}}, true, true);
    home.addAppraisal("Empty");
    home.addAppraisal("NoClient", {{{"customerid", "NoClient"}}});
    home.addAppraisal("Gone", {{{"customerid", "Gone"}}});
    home.session.closeAll();
    QFile::remove(store::tablePath(home.data("NoClient"), "customer"));
    {
        auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Exclusive);
        for (uint32_t r = 1; r <= db->recordCount(); ++r)
            if (db->value(r, "database").toString().trimmed() == "Gone")
                db->deleteRow(r);
        db->append({{"database", "sharedfiles"}, {"show", true}});
        db->append({{"database", ".."}, {"show", true}});
    }
    // A client table where ".." would lead: outside the data tree.
    const QString outside = QDir(home.data("")).absoluteFilePath("..");
    store::copyTableFiles(home.data("default"), outside, "customer");
    {
        auto t = Table::open(store::tablePath(outside, "customer"), OpenMode::Exclusive);
        t->append({{"customerid", "Escaped"}});
    }
    home.reopen();
}

TEST(ClientsAll, ListsEveryCatalogedClientButTheSamplesAndPassesOverWhatNamesNoAppraisal)
{
    PracticeHome home;
    fillCatalogue(home);
    const auto before = snapshot(QDir(home.data("")).absoluteFilePath(".."));
    {
        practice::ClientsList list(home.session);
        EXPECT_TRUE(home.session.aliases().isEmpty()) << "every table closed while the list shows";
        EXPECT_EQ(list.ids(), QStringList({"", "Closed", "Hidden", "Sampler", "Zeta", "smith"}))
            << "character-code order; hidden and closed listed, the empty client counted";
        list.announce();
        list.last();
        EXPECT_EQ(list.text("lastname"), "First") << "a client table's first row only";
        EXPECT_EQ(list.appraisal(), "smith");
        list.go(4);
        EXPECT_EQ(list.text("state"), "ON");
        EXPECT_EQ(list.text("phone1"), "(613) 555-0123");
        EXPECT_EQ(list.text("rate"), "$1,234.50");
        EXPECT_EQ(list.text("note"), "Viewing notes at https://x.org today.");
        EXPECT_FALSE(home.session.hasVar("_noclients")) << "the counter lives only while the list is built";
    }
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_EQ(home.messages.shown().front().title, "Number of clients");
    EXPECT_EQ(home.messages.shown().front().text, "Selected 6 clients");
    EXPECT_EQ(home.messages.shown().front().timeoutMs, 2000);
    EXPECT_EQ(snapshot(QDir(home.data("")).absoluteFilePath("..")), before) << "no file changed";
}

TEST(ClientsAll, NavigationStaysAtBothEndsAndSaysSoOnEveryPress)
{
    struct Case {
        const char *guards;
        bool empty;
    };
    for (const Case &c : {Case{"two clients", false}, Case{"no client at all", true}}) {
        PracticeHome home;
        if (!c.empty) {
            home.addAppraisal("Alpha", {{{"customerid", "Alpha"}}});
            home.addAppraisal("Beta", {{{"customerid", "Beta"}}});
        }
        practice::ClientsList list(home.session);
        home.messages.clear();
        list.previous();
        list.previous();
        EXPECT_EQ(list.position(), c.empty ? -1 : 0) << c.guards;
        list.next();
        list.next();
        list.next();
        EXPECT_EQ(list.position(), c.empty ? -1 : 1) << c.guards;
        const QStringList expected = c.empty ? QStringList{"You are on the first customer", "You are on the first customer",
                                                           "You are on the last customer...", "You are on the last customer...",
                                                           "You are on the last customer..."}
                                             : QStringList{"You are on the first customer", "You are on the first customer",
                                                           "You are on the last customer...", "You are on the last customer..."};
        EXPECT_EQ(testsupport::texts(home.messages), expected) << c.guards;
        for (const common::Message &m : home.messages.shown())
            EXPECT_EQ(m.timeoutMs, 2000) << c.guards;
        EXPECT_EQ(list.text("customerid"), c.empty ? "" : "Beta") << c.guards;
    }
}

// Clicks the link whose text is `text` in a link box, where a user would.
void clickLink(QTextBrowser *box, const QString &text)
{
    QTextCursor at = box->document()->find(text);
    ASSERT_FALSE(at.isNull()) << text.toStdString();
    at.setPosition(at.selectionStart() + 1);
    const QPoint p = box->cursorRect(at).center();
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, p);
}

QToolButton *clientsButton(PracticeHome &home)
{
    auto *b = home.window().findChild<QToolButton *>("cmdClients");
    EXPECT_TRUE(b && b->isEnabled());
    return b;
}

TEST(ClientsAll, TheWindowShowsEachClientReadOnlyAndItsLinksOpenOnlyWebPages)
{
    PracticeHome home;
    fillCatalogue(home);
    home.setCompany({{"lastdb", "Zeta"}});
    QList<QUrl> opened;
    auto previous = workspace::binding::setUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    withWindow("clients-all", [&] { QTest::mouseClick(clientsButton(home), Qt::LeftButton); }, [&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), "All Clients");
        EXPECT_FALSE(child<QLineEdit>(w, "txtcustomerid")->isEnabled()) << "the appraisal id is greyed";
        press(w, "cmdLast");
        EXPECT_EQ(child<QLineEdit>(w, "txtcustomerid")->text(), "smith");
        clickLink(child<QTextBrowser>(w, "txtWebsite"), "x.org");
        press(w, "cmdPrev");
        auto *state = child<QLineEdit>(w, "txtstate");
        EXPECT_EQ(state->text(), "ON");
        EXPECT_TRUE(state->isReadOnly());
        EXPECT_EQ(child<QLineEdit>(w, "txtphone1")->text(), "(613) 555-0123");
        EXPECT_EQ(child<QLineEdit>(w, "txtrate")->text(), "$1,234.50");
        auto *website = child<practice::forms::LinkBox>(w, "txtWebsite");
        EXPECT_EQ(website->plain(), "javascript:alert(1)");
        EXPECT_FALSE(website->toHtml().contains("href")) << "no link to run a script";
        clickLink(child<QTextBrowser>(w, "txtNote"), "x.org");
        // The note's larger window, read-only, by F4 while the note has the focus.
        QWidget *note = child<QWidget>(w, "txtNote");
        note->setFocus();
        bool zoomed = false;
        auto answered = shelltest::whenShown("noteWindow", [&](QWidget *zoom) {
            auto *text = zoom->findChild<QTextBrowser *>("edtZoom");
            zoomed = text && text->isReadOnly() && text->toPlainText().contains("Viewing notes");
            QTest::keyClick(zoom, Qt::Key_Escape);
        });
        ASSERT_EQ(QApplication::focusWidget(), note);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        EXPECT_TRUE(*answered && zoomed);
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w, 2000));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible()) << "Escape closes the list";
    });
    workspace::binding::setUrlOpener(previous);
    EXPECT_EQ(opened, QList<QUrl>({QUrl("https://x.org"), QUrl("https://x.org")}));
    EXPECT_EQ(home.session.global, "Zeta") << "closed: the last appraisal opened again";
    EXPECT_EQ(home.window().windowTitle(), "Tavrell Ostrand Edition-The current active appraisal is Zeta");
    EXPECT_EQ(testsupport::texts(home.messages).first(), "Building list of all clients....may take a few minutes....");
}

TEST(ClientsAll, ClosingReopensTheLastAppraisalOrTheSampleAndOpenThisAppraisalOpensTheShownOne)
{
    struct Case {
        const char *guards;
        QString lastdb;
        bool multi;
        bool openShown;
        QString expected;
    };
    const Case cases[] = {
        {"single-user: the last appraisal", "Zeta", false, false, "Zeta"},
        {"single-user, none recorded: the sample", "", false, false, "Sample"},
        {"multi-user: always the sample", "Zeta", true, false, "Sample"},
        {"Open this appraisal: the client's appraisal", "Zeta", false, true, "smith"},
    };
    for (const Case &c : cases) {
        PracticeHome home;
        home.addAppraisal("Zeta", {{{"customerid", "Zeta"}}});
        home.addAppraisal("smith", {{{"customerid", "smith"}}});
        home.setCompany({{"lastdb", c.lastdb}, {"multi", c.multi}});
        withWindow("clients-all", [&] { QTest::mouseClick(clientsButton(home), Qt::LeftButton); }, [&](QWidget *w) {
            press(w, "cmdLast");
            if (c.openShown)
                press(w, "cmdOpen");
            else
                press(w, "cmdClose");
        });
        EXPECT_EQ(home.session.global, c.expected) << c.guards;
        EXPECT_TRUE(home.session.isOpen("object")) << c.guards;
        if (c.openShown) {
            EXPECT_EQ(home.company("lastdb").toString().trimmed(), "smith") << c.guards << ": recorded";
            auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::ReadOnly);
            for (uint32_t r = 1; r <= db->recordCount(); ++r)
                if (db->value(r, "database").toString().trimmed() == "smith")
                    EXPECT_EQ(db->value(r, "lastopen").toDateTime().toQDateTime(), home.clock.now()) << c.guards;
        }
    }
}

} // namespace
