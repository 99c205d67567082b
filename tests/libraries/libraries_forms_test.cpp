// The library windows as a user reaches them: the Setup menu, the tools the
// workspace's pages call, the buttons pressed with the mouse, the keys sent
// to whatever has the focus, and what the windows wrote read back from the
// tables.

#include "peerprocess.h"
#include "programhome.h"

#include "binding/forms/picturebox.h"
#include "common/tools.h"
#include "images/forms/pickers.h"
#include "libraries/forms/glossarywindows.h"
#include "libraries/makers.h"
#include "platform/report/forms/previewwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSet>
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

using libtest::pageText;
using libtest::press;
using libtest::ProgramHome;

const QStringList kNames = {"Alder", "Birch", "Cedar"};

QString boxText(QWidget &w, const char *box)
{
    auto *b = w.findChild<QLineEdit *>(QString::fromLatin1(box));
    EXPECT_NE(b, nullptr) << box;
    return b ? b->text().trimmed() : QString();
}

// The controls of a window a screen reader could not name: no caption, no
// label that is their buddy, no accessible name.
QStringList unnamed(QWidget &window)
{
    QSet<const QWidget *> labelled;
    for (QLabel *l : window.findChildren<QLabel *>())
        if (l->buddy())
            labelled.insert(l->buddy());
    QStringList out;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
                             qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QComboBox *>(w) ||
                             qobject_cast<QAbstractItemView *>(w);
        if (!control || qobject_cast<QAbstractItemView *>(w->parentWidget()) || w->objectName().startsWith("qt_"))
            continue;
        bool inList = false; // the drop-down part of a list belongs to its list
        for (QWidget *up = w->parentWidget(); up && !inList; up = up->parentWidget())
            inList = qobject_cast<QComboBox *>(up) != nullptr;
        if (inList || !w->accessibleName().isEmpty() || labelled.contains(w))
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->text().isEmpty())
            continue;
        out << w->objectName() + " (" + w->metaObject()->className() + ")";
    }
    return out;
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
            EXPECT_EQ(unnamed(w).join(", ").toStdString(), "");
            press(w, c.last);
            EXPECT_EQ(boxText(w, c.box), "Cedar");
            const size_t mark = p.home.messages.shown().size();
            press(w, "cmdNext");
            if (c.stopping) {
                EXPECT_EQ(boxText(w, c.box), "Cedar") << "Next on the last stays";
                EXPECT_EQ(notices(p, mark), QStringList{c.passedLast});
            } else {
                EXPECT_EQ(boxText(w, c.box), "") << "Next on the last shows empty fields";
                EXPECT_FALSE(w.findChild<QLineEdit *>(c.box)->isEnabled()) << "with no entry to type into";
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
        EXPECT_EQ(p.home.session.var("_helptopic").toInt(), 5700) << "F1 opens the library's help";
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

// ---------------------------------------------------------------- glossary library

QWidget *openModeless(ProgramHome &p, const QStringList &menu, const char *name)
{
    p.choose(menu);
    QWidget *w = nullptr;
    EXPECT_TRUE(libtest::waitFor([&] { return (w = libtest::topLevel(QString::fromLatin1(name))) != nullptr; }));
    if (w)
        wstest::activate(w);
    return w;
}

const QStringList kGlossaryMenu = {"Setup", "Setup Glossary Library"};

TEST(GlossaryLibrary, TheLockKeepsOneTypeForEachNewEntryUntilTheWindowMovesOn)
{
    ProgramHome p;
    p.clear("glossarylib");
    QWidget *w = openModeless(p, kGlossaryMenu, "glossaryentryedit");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Edit Glossary Library Entries");
    auto *type = w->findChild<QComboBox *>("cboType");
    auto *lock = w->findChild<QCheckBox *>("chkLock");
    auto *term = w->findChild<QLineEdit *>("txtTerm");
    EXPECT_FALSE(lock->isEnabled());
    EXPECT_FALSE(libtest::button(*w, "cmdEditTypes")->isEnabled());
    for (const char *name : {"Gilt", "Ormolu", "Patina"}) {
        press(*w, "cmdAddNew");
        EXPECT_TRUE(type->hasFocus()) << "Add New starts at the type";
        EXPECT_TRUE(lock->isEnabled());
        if (!lock->isChecked()) {
            libtest::choose(type, "Art");
            QTest::mouseClick(lock, Qt::LeftButton, {}, QPoint(6, lock->height() / 2));
            EXPECT_FALSE(type->isEnabled()) << "the locked type cannot be changed";
        } else {
            EXPECT_EQ(type->currentText(), "Art") << "a new entry takes the locked type";
        }
        libtest::clickInto(term);
        libtest::type(QString::fromLatin1(name));
        press(*w, "cmdSave");
        EXPECT_FALSE(lock->isEnabled());
        EXPECT_TRUE(lock->isChecked()) << "Save keeps the lock";
    }
    EXPECT_EQ(p.column("glossarylib", "type"), QStringList({"Art", "Art", "Art"}));
    EXPECT_EQ(p.column("glossarylib", "term"), QStringList({"Gilt", "Ormolu", "Patina"}));
    press(*w, "cmdNext");
    EXPECT_FALSE(lock->isChecked()) << "moving on clears the lock";
    press(*w, "cmdAddNew");
    EXPECT_EQ(type->currentIndex(), -1) << "and the next new entry has no type";
    press(*w, "cmdSave");
    press(*w, "cmdClose");
    EXPECT_TRUE(p.failures.empty());
}

TEST(GlossaryLibrary, ATypeIsDeletedOnlyWhileNoEntrysTypeBeginsWithIt)
{
    ProgramHome p;
    p.clear("glossarylib");
    p.clear("glossarylibtype");
    for (const char *t : {"Art", "Art Deco", "Gold"})
        p.add("glossarylibtype", {{"type", t}});
    p.add("glossarylib", {{"type", "Art Deco"}, {"term", "Chrome"}});
    QWidget *w = openModeless(p, kGlossaryMenu, "glossaryentryedit");
    ASSERT_NE(w, nullptr);
    press(*w, "cmdEdit");
    p.with("glossarylibtype", [&] { press(*w, "cmdEditTypes"); }, [&](QWidget &t) {
        auto refused = [&](const char *type) {
            EXPECT_EQ(boxText(t, "txtType"), type);
            p.home.messages.clear();
            p.with("delconfirmglosslibtype", [&] { press(t, "cmdDelete"); }, [&](QWidget &d) {
                EXPECT_EQ(d.windowTitle(), "Delete Glossary Confirmation");
                press(d, "cmdYes");
            });
            ASSERT_EQ(p.home.messages.shown().size(), 1u) << type;
            EXPECT_EQ(p.home.messages.shown()[0].title, "Glossary Type Warning");
            EXPECT_EQ(p.home.messages.shown()[0].kind, common::Kind::Warning);
            EXPECT_EQ(p.shown(), QStringList{"There are glossary library entries with this type assigned, cannot delete.."});
            EXPECT_EQ(boxText(t, "txtType"), type) << "a refusal leaves the type current";
        };
        refused("Art"); // an entry has the type Art Deco
        press(t, "cmdNext");
        refused("Art Deco");
        press(t, "cmdNext");
        EXPECT_EQ(boxText(t, "txtType"), "Gold");
        p.home.messages.clear();
        p.with("delconfirmglosslibtype", [&] { press(t, "cmdDelete"); }, [&](QWidget &d) { press(d, "cmdYes"); });
        EXPECT_TRUE(p.shown().contains("Glossary Type Deleted"));
        // A blank type typed here goes when the window closes.
        press(t, "cmdAddNew");
        press(t, "cmdSave");
        press(t, "cmdClose");
    });
    EXPECT_EQ(p.column("glossarylibtype", "type"), QStringList({"Art", "Art Deco"}));
    auto *type = w->findChild<QComboBox *>("cboType");
    EXPECT_EQ(type->count(), 2) << "the type list follows the types as edited";
    press(*w, "cmdSave");
    press(*w, "cmdClose");
    EXPECT_TRUE(p.failures.empty());
}

TEST(GlossaryLibrary, AnUnlistedTypeShowsNoChoiceAndIsKept)
{
    ProgramHome p;
    p.clear("glossarylib");
    p.add("glossarylib", {{"type", "Scrimshaw"}, {"term", "Whalebone"}});
    QWidget *w = openModeless(p, kGlossaryMenu, "glossaryentryedit");
    ASSERT_NE(w, nullptr);
    auto *type = w->findChild<QComboBox *>("cboType");
    EXPECT_EQ(type->currentIndex(), -1);
    press(*w, "cmdEdit");
    libtest::clickInto(w->findChild<QPlainTextEdit *>("edtDefine"));
    libtest::type("Carved bone");
    press(*w, "cmdSave");
    EXPECT_EQ(p.column("glossarylib", "type"), QStringList{"Scrimshaw"});
    EXPECT_EQ(p.column("glossarylib", "define"), QStringList{"Carved bone"});
    press(*w, "cmdClose");
}

TEST(GlossaryLibrary, DeleteAllAnsweredNoKeepsEveryEntryAndPacksWhatWasDeletedBefore)
{
    ProgramHome p(false);
    p.clear("glossarylib");
    p.add("glossarylib", {{"type", "Art"}, {"term", "Kept"}});
    p.home.session.area("glossarylib").go(p.add("glossarylib", {{"type", "Art"}, {"term", "Gone"}}));
    p.home.session.area("glossarylib").deleteRow();
    QWidget *w = openModeless(p, kGlossaryMenu, "glossaryentryedit");
    ASSERT_NE(w, nullptr);
    QPushButton *import = libtest::button(*w, "cmdImport");
    QPushButton *all = libtest::button(*w, "cmdDeleteAll");
    EXPECT_FALSE(import->isEnabled()) << "the import is not there yet";
    EXPECT_FALSE(all->isVisible());
    QTest::mouseClick(import, Qt::RightButton);
    ASSERT_TRUE(all->isVisible()) << "a right click on Import Terms shows it";
    p.with("delconfirm10", [&] { QTest::mouseClick(all, Qt::LeftButton); }, [&](QWidget &d) {
        EXPECT_EQ(d.windowTitle(), "Delete All Glossary Library Entries Confirmation");
        EXPECT_EQ(libtest::button(d, "cmdYes")->text(), "Yes-Delete Them");
        press(d, "cmdNo");
    });
    EXPECT_EQ(p.column("glossarylib", "term"), QStringList{"Kept"});
    EXPECT_EQ(p.home.session.area("glossarylib").table().recordCount(), 1u) << "the earlier delete is packed away";
    QTest::mouseClick(all, Qt::RightButton);
    EXPECT_FALSE(all->isVisible());

    // Once the import is there, it runs and the library is shown from its first entry.
    int imports = 0;
    common::registerTool("importglossary", [&] {
        ++imports;
        p.home.session.area("glossarylib").append({{"type", "Art"}, {"term", "Acanthus"}});
    });
    press(*w, "cmdNext");
    ASSERT_TRUE(import->isEnabled());
    press(*w, "cmdImport");
    EXPECT_EQ(imports, 1);
    EXPECT_EQ(boxText(*w, "txtTerm"), "Acanthus");
    press(*w, "cmdClose");
    EXPECT_TRUE(p.failures.empty());
}

TEST(GlossaryLibrary, PrintingATypePrintsTheTypesItBeginsAndTheUntypedEntries)
{
    ProgramHome p;
    p.clear("glossarylib");
    p.clear("glossarylibtype");
    for (const char *t : {"Silver", "Silverware"})
        p.add("glossarylibtype", {{"type", t}});
    p.add("glossarylib", {{"type", "Silverware"}, {"term", "Fork"}});
    p.add("glossarylib", {{"type", "Silver"}, {"term", "Sterling"}, {"define", "925 parts in 1000"}});
    p.add("glossarylib", {{"type", ""}, {"term", "Untyped"}});
    p.with("glossaryprint", [&] { p.choose({"Reports", "Print Glossary Library"}); }, [&](QWidget &w) {
        auto *type = w.findChild<QComboBox *>("cboSelectType");
        EXPECT_FALSE(type->isEnabled());
        EXPECT_EQ(type->currentIndex(), -1) << "the type of the library's first entry, the untyped one";
        QTest::mouseClick(w.findChild<QCheckBox *>("chkAllTypes"), Qt::LeftButton, {}, QPoint(6, 8));
        ASSERT_TRUE(type->isEnabled());
        libtest::choose(type, "Silver");
        p.with("frmReportPreview", [&] { press(w, "cmdPreview"); }, [&](QWidget &preview) {
            const QString text = pageText(*qobject_cast<platform::report::forms::PreviewWindow *>(&preview));
            EXPECT_TRUE(text.contains("Sterling")) << text.toStdString();
            EXPECT_TRUE(text.contains("925 parts in 1000"));
            EXPECT_TRUE(text.contains("Fork")) << "Silver takes Silverware";
            EXPECT_TRUE(text.contains("Untyped")) << "an entry without a type prints with every choice";
            preview.close();
        });
    });
    EXPECT_TRUE(libtest::waitFor([] { return libtest::topLevel("glossaryprint") == nullptr; }))
        << "the print window closes after its preview";
    EXPECT_FALSE(p.home.session.isOpen("tempglossarylib"));
    EXPECT_TRUE(p.failures.empty());
}

// ---------------------------------------------------------------- the appraisal's glossary

TEST(AppraisalGlossary, NewEntriesAreManualAndTheLibraryGetsEachOneChosenForIt)
{
    ProgramHome p;
    p.clear("glossary");
    p.clear("glossarylib");
    p.add("glossary", {{"type", "Art"}, {"term", "Built"}});
    QWidget *w = nullptr;
    common::runTool("glossarymaint");
    ASSERT_TRUE(libtest::waitFor([&] { return (w = libtest::topLevel("glossarymaint")) != nullptr; }));
    wstest::activate(w);
    auto *add = w->findChild<QCheckBox *>("chkAddToLibrary");
    auto *manual = w->findChild<QCheckBox *>("chkManual");
    EXPECT_TRUE(w->findChild<QLineEdit *>("txtType")->isEnabled()) << "the boxes are always enabled";
    EXPECT_FALSE(add->isEnabled());
    press(*w, "cmdEdit");
    EXPECT_FALSE(add->isEnabled()) << "an edited entry is not offered to the library";
    EXPECT_TRUE(manual->isEnabled());
    press(*w, "cmdSave");
    for (int i = 0; i < 2; ++i) {
        press(*w, "cmdAddNew");
        EXPECT_TRUE(manual->isChecked());
        libtest::type("Art");
        libtest::clickInto(w->findChild<QLineEdit *>("txtTerm"));
        libtest::type("Gilt");
        QTest::mouseClick(add, Qt::LeftButton, {}, QPoint(6, add->height() / 2));
        const size_t mark = p.home.messages.shown().size();
        press(*w, "cmdSave");
        EXPECT_EQ(notices(p, mark), QStringList{"Glossary entry added to the glosssary library....."});
        EXPECT_FALSE(add->isChecked());
    }
    EXPECT_EQ(p.column("glossarylib", "term"), QStringList({"Gilt", "Gilt"})) << "the same term twice: two entries";
    platform::dbf::Cursor walk(p.home.session.area("glossary").tablePtr());
    int manuals = 0;
    for (walk.goTop(); !walk.eof(); walk.skip())
        manuals += walk.value("manual").toBool() ? 1 : 0;
    EXPECT_EQ(manuals, 2);

    // Deleting the last entry leaves the new last; deleting the only one leaves empty fields.
    press(*w, "cmdLast");
    p.with("delconfirmgloss", [&] { press(*w, "cmdDelete"); }, [&](QWidget &d) { press(d, "cmdYes"); });
    EXPECT_EQ(boxText(*w, "txtTerm"), "Gilt");
    for (int i = 0; i < 2; ++i)
        p.with("delconfirmgloss", [&] { press(*w, "cmdDelete"); }, [&](QWidget &d) { press(d, "cmdYes"); });
    EXPECT_EQ(boxText(*w, "txtTerm"), "");
    EXPECT_TRUE(p.shown().contains("Glossary Entry Deleted"));
    press(*w, "cmdClose");
    EXPECT_TRUE(p.failures.empty());
}

// ---------------------------------------------------------------- bibliography

TEST(BibliographyLibrary, TheSearchGoesToTheFirstHitAndATitleClickOrdersTheList)
{
    ProgramHome p;
    p.clear("biblio");
    p.add("biblio", {{"author", "Zeller, Max"}, {"title", "Alpha"}, {"place", "Paris"}});
    p.add("biblio", {{"author", "Adams, Ann"}, {"title", "Zebra"}, {"place", "London"}, {"pub_date", "1900"}});
    p.add("biblio", {{"author", "Mills, Jo"}, {"title", "Middle"}, {"userdef01", "Printed in paris"}});
    QWidget *w = openModeless(p, {"Setup", "Setup Bibliography Library"}, "biblio_library");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(boxText(*w, "txtAuthor"), "Adams, Ann") << "in author order";
    EXPECT_EQ(w->findChild<QLineEdit *>("txtPubDate")->maxLength(), 4);

    p.with("searchbiblio", [&] { press(*w, "cmdSearch"); }, [&](QWidget &s) {
        EXPECT_EQ(s.windowTitle(), "Search Bibliograpy Library");
        libtest::key(Qt::Key_Return);
        EXPECT_EQ(notices(p), QStringList{"No Entries Found that Match........"}) << "an empty search finds nothing";
        EXPECT_FALSE(s.findChild<QTableView *>("grdResults")->isVisible());
        libtest::type("PARIS");
        libtest::key(Qt::Key_Return);
        auto *hits = s.findChild<QTableView *>("grdResults");
        ASSERT_TRUE(hits->isVisible());
        EXPECT_EQ(hits->model()->rowCount(), 2);
        EXPECT_EQ(hits->model()->index(0, 0).data().toString(), "Zeller, Max") << "in the order entries were added";
        press(s, "cmdClose");
    });
    EXPECT_EQ(boxText(*w, "txtAuthor"), "Zeller, Max") << "closing after a search picks the first hit";

    auto *list = w->findChild<QTableView *>("grdBiblio");
    QHeaderView *header = list->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_TRUE(list->model()->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(list->model()->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    press(*w, "cmdFirst");
    QStringList titles;
    for (int i = 0; i < 3; ++i) {
        titles << boxText(*w, "txtTitle");
        press(*w, "cmdNext");
    }
    EXPECT_EQ(titles, QStringList({"Alpha", "Middle", "Zebra"}));

    press(*w, "cmdAddNew");
    EXPECT_TRUE(w->findChild<QLineEdit *>("txtAuthor")->hasFocus());
    libtest::type("Young, Lee");
    const size_t mark = p.home.messages.shown().size();
    press(*w, "cmdSave");
    EXPECT_EQ(notices(p, mark), QStringList{"Bibliography Entry Saved........."});
    EXPECT_TRUE(p.column("biblio", "author").contains("Young, Lee"));
    w->close(); // the title bar's close box
    EXPECT_TRUE(libtest::waitFor([] { return libtest::topLevel("biblio_library") == nullptr; }));
    EXPECT_TRUE(p.failures.empty());
}

// ---------------------------------------------------------------- artists and makers

void dropFiles(QWidget *box, const QStringList &files)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString &file : files)
        urls << QUrl::fromLocalFile(file);
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
}

TEST(MakerLibrary, PicturesComeByDropOrDialogAndAMovedOneIsReported)
{
    ProgramHome p;
    p.clear("makerlib");
    p.add("makerlib", {{"term", "Tiffany"}});
    p.home.session.area("company").replace("m_img_loc", p.home.path("no such folder"));
    const QString mark = p.home.file("MARK.TIF", 20);
    const QString bio = p.home.file("bio.doc", 20);
    QStringList asked;
    QString answer;
    images::forms::setPictureChooser([&](QWidget *, const QString &folder, const QString &label) {
        asked << folder << label;
        return answer;
    });
    p.with("maker_library", [&] { p.choose({"Setup", "Setup Artist/Maker Library"}); }, [&](QWidget &w) {
        EXPECT_EQ(w.windowTitle(), "Artist/Maker Library ");
        auto *box = w.findChild<images::forms::PictureBox *>("imgMaker");
        auto *missing = w.findChild<QLabel *>("lblMissing");
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_EQ(p.home.messages.shown().size(), 1u);
        EXPECT_EQ(p.home.messages.shown()[0].title, "No image to view");
        EXPECT_EQ(p.shown(), QStringList{"Sorry Pat Quill, There is no image to preview.  Add an image first."});

        const QString first = p.home.file("a.png", 9);
        struct Drop {
            QStringList files;
            QString stored;
        } const drops[] = {
            {{bio}, ""},                                         // a document is ignored
            {{mark}, mark},                                      // TIF in capitals is a picture
            {{first, bio, p.home.file("c.gif", 9)}, first},      // the first of three is taken
        };
        for (const Drop &d : drops) {
            dropFiles(box, d.files);
            EXPECT_EQ(p.column("makerlib", "image"), QStringList{d.stored}) << d.files.join(',').toStdString();
        }
        EXPECT_EQ(boxText(w, "txtImagePath"), p.home.path("a.png"));

        // The picture moved away: the notice says so; removing the link shows the placeholder.
        QFile::remove(p.home.path("a.png"));
        press(w, "cmdFirst");
        EXPECT_TRUE(missing->isVisible());
        QTest::mouseClick(w.findChild<QPushButton *>("cmdDeletePicture3"), Qt::LeftButton);
        EXPECT_FALSE(missing->isVisible());
        EXPECT_EQ(boxText(w, "txtImagePath"), "");
        EXPECT_EQ(p.column("makerlib", "image"), QStringList{""});

        // The dialog opens in the Pictures folder when the maker folder is gone; a cancel keeps the entry.
        p.home.messages.clear();
        QTest::mouseClick(w.findChild<QPushButton *>("cmdAddPicture3"), Qt::LeftButton);
        EXPECT_EQ(asked, QStringList({p.home.places.pictures, "Please Select Artist/Maker Picture"}));
        EXPECT_EQ(notices(p), QStringList{"Image Add Cancelled...."});
        answer = mark;
        QTest::mouseClick(w.findChild<QPushButton *>("cmdAddPicture3"), Qt::LeftButton);
        EXPECT_EQ(p.column("makerlib", "image"), QStringList{mark});
        EXPECT_FALSE(missing->isVisible());
        press(w, "cmdClose");
    });
    images::forms::setPictureChooser({});
    EXPECT_TRUE(p.failures.empty());
}

TEST(MakerEntries, ANewEntryIsManualAndGoesToTheLibraryWhenChosen)
{
    ProgramHome p;
    p.clear("maker");
    p.clear("makerlib");
    p.add("makerlib", {{"term", "Lalique"}});
    p.with("makermaint", [] { common::runTool("makermaint"); }, [&](QWidget &w) {
        EXPECT_EQ(w.windowTitle(), "Add Artist/Maker Entry to this Appraisal");
        press(w, "cmdAddNew");
        EXPECT_TRUE(w.findChild<QCheckBox *>("chkManual")->isChecked());
        libtest::type("Lalique");
        auto *add = w.findChild<QCheckBox *>("chkAddToLibrary");
        QTest::mouseClick(add, Qt::LeftButton, {}, QPoint(6, add->height() / 2));
        press(w, "cmdSave");
        EXPECT_FALSE(add->isEnabled());
        press(w, "cmdClose");
    });
    EXPECT_EQ(p.column("makerlib", "term"), QStringList({"Lalique", "Lalique"})) << "a second library entry";
    EXPECT_EQ(p.column("makerlib", "image"), QStringList({"", ""}));
    EXPECT_TRUE(p.shown().contains("Artist/Maker entry added to the Artist/Maker library....."));
    EXPECT_TRUE(p.failures.empty());
}

// ---------------------------------------------------------------- two workstations

TEST(TwoWorkstations, AnEntryEditedElsewhereIsNotEditedHereUntilItIsSaved)
{
    ProgramHome p; // the tables shared, as multi-user mode opens them
    p.home.session.multi = true;
    p.clear("template");
    p.add("template", {{"id", 1}, {"type", "Other"}, {"descriptio", "Shared letter"}, {"content", "theirs"}});
    objtest::PeerProcess other(QStringLiteral(TV_LIBRARIES_PEER), p.home.data(""), "sample",
                               {"template", "descriptio", "Shared letter"});
    ASSERT_EQ(other.line(), "ready");
    p.with("document_library", [&] { p.choose({"Setup", "Setup Document Library"}); }, [&](QWidget &w) {
        press(w, "cmdEdit");
        ASSERT_EQ(p.home.messages.shown().size(), 1u);
        EXPECT_EQ(p.shown(), QStringList{"This entry is being edited by another user try later...."});
        EXPECT_FALSE(libtest::button(w, "cmdSave")->isEnabled()) << "browsing goes on";
        EXPECT_FALSE(w.findChild<QPlainTextEdit *>("edtContent")->isEnabled());

        other.say("save");
        ASSERT_EQ(other.line(), "saved");
        press(w, "cmdEdit");
        ASSERT_TRUE(libtest::button(w, "cmdSave")->isEnabled()) << "the entry is free again";
        {
            objtest::PeerProcess third(QStringLiteral(TV_LIBRARIES_PEER), p.home.data(""), "sample",
                                       {"template", "descriptio", "Shared letter"});
            EXPECT_EQ(third.line(), "refused") << "now this workstation holds it";
        }
        libtest::clickInto(w.findChild<QPlainTextEdit *>("edtContent"));
        libtest::key(Qt::Key_A, Qt::ControlModifier);
        libtest::type("ours");
        press(w, "cmdSave");
        press(w, "cmdClose");
    });
    EXPECT_EQ(p.home.stored("template", "content", p.home.session.area("template").table().recordCount()).toString(),
              "ours");
    EXPECT_TRUE(p.failures.empty());
}

} // namespace
