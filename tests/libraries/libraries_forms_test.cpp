// The library windows as a user reaches them: the Setup menu, the tools the
// workspace's pages call, the buttons pressed with the mouse, the keys sent
// to whatever has the focus, and what the windows wrote read back from the
// tables.

#include "programhome.h"

#include "common/tools.h"
#include "images/forms/pickers.h"
#include "images/forms/picturebox.h"
#include "libraries/forms/glossarywindows.h"
#include "libraries/makers.h"
#include "platform/report/forms/previewwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using libtest::press;
using libtest::ProgramHome;

const QStringList kNames = {"Alder", "Birch", "Cedar"};

QString boxText(QWidget &w, const char *box)
{
    auto *b = w.findChild<QLineEdit *>(QString::fromLatin1(box));
    EXPECT_NE(b, nullptr) << box;
    return b ? b->text().trimmed() : QString();
}

// The status notices among the messages shown since `from`.
QStringList notices(const ProgramHome &p, size_t from = 0)
{
    QStringList out;
    const auto &shown = p.home.messages.shown();
    for (size_t i = from; i < shown.size(); ++i)
        if (shown[i].kind == common::Kind::Status)
            out << shown[i].text;
    return out;
}

TEST(LibraryWindows, NavigationWrapsOrStopsAsEachWindowDoes)
{
    struct Case {
        const char *window;
        const char *alias;
        const char *field;
        const char *box;
        const char *first, *last;
        bool stopping;
        const char *passedLast; // stopping: the notice when Next passes the last entry
        std::function<void(ProgramHome &)> open;
        wstest::Row more; // what each entry has besides its name
    };
    auto tool = [](const char *name) { return [name](ProgramHome &) { common::runTool(QString::fromLatin1(name)); }; };
    const Case cases[] = {
        {"document_library", "template", "descriptio", "txtDescription", "cmdFirst", "cmdLast", false, nullptr,
         [](ProgramHome &p) { p.choose({"Setup", "Setup Document Library"}); }, {{"type", "Other"}}},
        {"glossaryentryedit", "glossarylib", "term", "txtTerm", "cmdFirst", "cmdLast", false, nullptr,
         tool("glossaryentryedit"), {{"type", "Art"}}},
        {"glossarylibtype", "glossarylibtype", "type", "txtType", "cmdTop", "cmdBottom", false, nullptr,
         [](ProgramHome &p) {
             // The types are edited from the entry window while it edits an entry.
             common::runTool("glossaryentryedit");
             QWidget *entries = libtest::topLevel("glossaryentryedit");
             ASSERT_NE(entries, nullptr);
             press(*entries, "cmdAddNew");
             press(*entries, "cmdEditTypes");
             press(*entries, "cmdSave");
             press(*entries, "cmdClose");
         },
         {}},
        {"biblio_library", "biblio", "author", "txtAuthor", "cmdFirst", "cmdLast", false, nullptr,
         tool("biblio_library"), {}},
        {"glossarymaint", "glossary", "term", "txtTerm", "cmdFirst", "cmdLast", false, nullptr, tool("glossarymaint"),
         {{"type", "Art"}}},
        {"maker_library", "makerlib", "term", "txtTerm", "cmdFirst", "cmdLast", true, "You are on the last artist/maker...",
         tool("maker_library"), {}},
        {"makermaint", "maker", "term", "txtTerm", "cmdFirst", "cmdLast", true, "You are on the last artist/makerobject...",
         tool("makermaint"), {}},
    };
    ProgramHome p;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        p.clear(c.alias);
        for (const QString &name : kNames) {
            wstest::Row row = c.more;
            row.push_back({c.field, name});
            p.add(c.alias, row);
        }
        p.with(QString::fromLatin1(c.window), [&] { c.open(p); }, [&](QWidget &w) {
            EXPECT_EQ(boxText(w, c.box), "Alder") << "it opens on the first entry";
            press(w, c.last);
            EXPECT_EQ(boxText(w, c.box), "Cedar");
            const size_t mark = p.home.messages.shown().size();
            press(w, "cmdNext");
            if (c.stopping) {
                EXPECT_EQ(boxText(w, c.box), "Cedar") << "Next on the last stays";
                EXPECT_EQ(notices(p, mark), QStringList{c.passedLast});
            } else {
                EXPECT_EQ(boxText(w, c.box), "") << "Next on the last shows empty fields";
                press(w, "cmdNext");
                EXPECT_EQ(boxText(w, c.box), "Alder") << "and again the first";
                EXPECT_TRUE(notices(p, mark).isEmpty());
            }
            press(w, c.first);
            press(w, "cmdPrevious");
            EXPECT_EQ(boxText(w, c.box), "Alder") << "Previous on the first stays";
            const size_t before = p.home.messages.shown().size();
            press(w, "cmdPrevious");
            if (c.stopping) {
                EXPECT_EQ(boxText(w, c.box), "Alder");
                EXPECT_EQ(notices(p, before), QStringList{"You are on the first artist/maker"});
            } else {
                EXPECT_EQ(boxText(w, c.box), "Cedar") << "again: the last";
            }
            EXPECT_TRUE(notices(p, mark).size() <= 2);
            press(w, "cmdClose");
        });
    }
    EXPECT_TRUE(p.failures.empty());
}

TEST(DocumentLibrary, ANewDocumentIsNumberedTypedAndFoundAndTheReportPagesCopyIt)
{
    ProgramHome p;
    p.clear("template");
    p.add("template", {{"id", 7}, {"type", "Resource"}, {"descriptio", "Deleted one"}});
    p.clear("template");
    p.add("template", {{"id", 2}, {"type", "Addendum 2"}, {"descriptio", "Kept"}, {"content", "kept text"}});
    QGuiApplication::clipboard()->setText("the user's own words");
    p.with("document_library", [&] { p.choose({"Setup", "Setup Document Library"}); }, [&](QWidget &w) {
        EXPECT_EQ(w.windowTitle(), "Document Library");
        EXPECT_FALSE(libtest::button(w, "cmdSave")->isEnabled());
        EXPECT_FALSE(w.findChild<QLineEdit *>("txtDescription")->isEnabled()) << "viewing: the boxes wait for Edit";
        press(w, "cmdAddNew");
        auto *type = w.findChild<QComboBox *>("cboType");
        EXPECT_EQ(type->currentText(), "Addendum 1") << "a new document starts as Addendum 1";
        EXPECT_FALSE(libtest::button(w, "cmdClose")->isEnabled());
        EXPECT_FALSE(w.findChild<QTableView *>("grdDocuments")->isEnabled());
        libtest::type("Letter for Jones");
        libtest::choose(type, "Transmittal");
        auto *content = w.findChild<QPlainTextEdit *>("edtContent");
        libtest::clickInto(content);
        libtest::type("Dear , thanks");
        for (int i = 0; i < 8; ++i)
            libtest::key(Qt::Key_Left);
        libtest::choose(w.findChild<QComboBox *>("cboMergeCode"), "<firstname>");
        EXPECT_TRUE(content->hasFocus());
        EXPECT_EQ(content->toPlainText(), "Dear <firstname>, thanks") << "the code lands at the cursor";
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "the user's own words") << "the clipboard is left alone";
        const size_t mark = p.home.messages.shown().size();
        press(w, "cmdSave");
        EXPECT_EQ(notices(p, mark), QStringList{"Library Document Saved........."});
        EXPECT_TRUE(libtest::button(w, "cmdAddNew")->hasFocus());

        // An unused search leaves the library on its first document.
        p.with("searchtemplate", [&] { press(w, "cmdSearch"); }, [&](QWidget &s) { press(s, "cmdClose"); });
        EXPECT_EQ(boxText(w, "txtDescription"), "Kept");
        p.with("searchtemplate", [&] { press(w, "cmdSearch"); }, [&](QWidget &s) {
            EXPECT_TRUE(s.findChild<QLineEdit *>("txtSearch")->hasFocus());
            libtest::type("  FOR JONES ");
            libtest::key(Qt::Key_Return);
            auto *hits = s.findChild<QTableView *>("grdResults");
            EXPECT_TRUE(hits->isVisible());
            EXPECT_EQ(hits->model()->rowCount(), 1);
            EXPECT_EQ(s.findChild<QLabel *>("lblNote")->text(),
                      "To display a \"FOR JONES\" document click once on that entry in the search results and click "
                      "the close button.");
            press(s, "cmdClose");
        });
        EXPECT_EQ(boxText(w, "txtDescription"), "Letter for Jones") << "the search finds the new document";
        press(w, "cmdClose");
    });
    const QStringList ids = p.column("template", "id");
    EXPECT_EQ(ids, QStringList({"2", "8"})) << "one above the deleted highest";
    platform::dbf::Cursor &library = p.home.session.area("template");
    ASSERT_TRUE(library.locate([](platform::dbf::Cursor &c) { return c.value("id").toInt() == 8; }));
    EXPECT_EQ(library.text("type").trimmed(), "Transmittal");
    EXPECT_EQ(library.text("content"), "Dear <firstname>, thanks");

    // The workspace is back, and the transmittal page copies from the library as edited.
    ASSERT_NE(p.workspace(), nullptr);
    QWidget *page = p.showPage("pgCover", "pgTransmittal");
    ASSERT_NE(page, nullptr);
    QPushButton *copy = libtest::button(*page, "cmdCopy");
    ASSERT_TRUE(copy->isEnabled()) << "the library is there and holds a transmittal";
    p.home.messages.answer(common::Answer::Yes); // the sample's letter is replaced
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(p.home.stored("customer", "uspap").toString(), "Dear <firstname>, thanks");
    EXPECT_TRUE(p.failures.empty());
}

TEST(DocumentLibrary, PastTheLastNothingIsEditedDeletedOrCheckedAndTheSpellCheckWaitsForItsTool)
{
    ProgramHome p;
    p.clear("template");
    p.add("template", {{"id", 1}, {"type", "Other"}, {"descriptio", "Only"}, {"content", "Teh text"}});
    int checks = 0;
    auto check = [&] {
        ++checks;
        p.home.session.area("template").replace("content", QStringLiteral("The text"));
    };
    p.with("document_library", [&] { p.choose({"Setup", "Setup Document Library"}); }, [&](QWidget &w) {
        EXPECT_FALSE(libtest::button(w, "cmdSpell")->isEnabled()) << "no spell checker yet";
        press(w, "cmdClose");
    });
    common::registerTool("spelltemplate", check);
    p.with("document_library", [&] { p.choose({"Setup", "Setup Document Library"}); }, [&](QWidget &w) {
        press(w, "cmdSpell");
        EXPECT_EQ(checks, 1);
        EXPECT_EQ(w.findChild<QPlainTextEdit *>("edtContent")->toPlainText(), "The text") << "shown again";
        press(w, "cmdNext");
        EXPECT_EQ(boxText(w, "txtDescription"), "");
        for (const char *name : {"cmdEdit", "cmdDelete", "cmdSpell"})
            EXPECT_FALSE(libtest::button(w, name)->isEnabled()) << name << ": no document is shown";
        EXPECT_TRUE(libtest::button(w, "cmdAddNew")->isEnabled());
        press(w, "cmdClose");
    });
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(p.column("template", "descriptio"), QStringList{"Only"});
}

TEST(DocumentLibrary, TheBrowseGridEditsInPlaceAndADeleteStepsOn)
{
    ProgramHome p;
    p.clear("template");
    p.add("template", {{"id", 1}, {"type", "Other"}, {"descriptio", "First"}});
    p.add("template", {{"id", 2}, {"type", "Other"}, {"descriptio", "Second"}});
    p.add("template", {{"id", 3}, {"type", "Other"}, {"descriptio", "Third"}});
    p.with("document_library", [&] { p.choose({"Setup", "Setup Document Library"}); }, [&](QWidget &w) {
        p.with("gridform9", [&] { press(w, "cmdBrowse"); }, [&](QWidget &g) {
            auto *grid = g.findChild<QTableView *>("grdBrowse");
            EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Document Type");
            // The type of the third document typed in its cell, blanks and case as a user might;
            // it now comes first in the library's type order.
            const QModelIndex cell = grid->model()->index(2, 1);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            libtest::key(Qt::Key_A, Qt::ControlModifier);
            libtest::type(" certification ");
            libtest::key(Qt::Key_Return);
            libtest::settle();
            EXPECT_EQ(g.findChild<QPlainTextEdit *>("edtContent")->toPlainText(), "");
            QTest::mouseClick(g.findChild<QWidget *>("spnDown"), Qt::LeftButton);
            press(g, "cmdClose");
        });
        EXPECT_EQ(boxText(w, "txtDescription"), "First") << "the row the grid's arrow left current";
        p.with("delconfirm6", [&] { press(w, "cmdDelete"); }, [&](QWidget &d) {
            EXPECT_EQ(d.windowTitle(), "Delete Document Confirmation");
            press(d, "cmdYes");
        });
        EXPECT_EQ(boxText(w, "txtDescription"), "Second") << "the next in the library's order";
        press(w, "cmdLast");
        p.with("delconfirm6", [&] { press(w, "cmdDelete"); }, [&](QWidget &d) { press(d, "cmdYes"); });
        EXPECT_EQ(boxText(w, "txtDescription"), "Third") << "the last went: the one before it";
        press(w, "cmdClose");
    });
    EXPECT_EQ(p.column("template", "descriptio"), QStringList({"Third"}));
    EXPECT_TRUE(p.shown().contains("Document Deleted......."));
    // The type typed in the grid reaches the certification list once the library closes.
    EXPECT_EQ(p.column("certs2", "descriptio"), QStringList{"Third"});
}

} // namespace
