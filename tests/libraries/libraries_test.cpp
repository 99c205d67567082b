// The libraries' rules without their windows: numbering and finding
// documents, the type cursors, the glossary types matched by their leading characters, the glossary print's
// rows, the bibliography search, the maker pictures, and the record book's
// steps after a delete.

#include "workspacehome.h"

#include "common/recordingmessages.h"
#include "libraries/bibliography.h"
#include "libraries/documents.h"
#include "libraries/glossary.h"
#include "libraries/makers.h"
#include "libraries/recordbook.h"
#include "workspace/frame/tabsetup.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using platform::dbf::Cursor;
using platform::dbf::Table;

QStringList column(const std::shared_ptr<Table> &t, const std::string &field)
{
    QStringList out;
    for (uint32_t r = 1; r <= t->recordCount(); ++r)
        if (!t->isDeleted(r))
            out << t->value(r, field).toString().trimmed();
    return out;
}

void empty(wstest::WorkspaceHome &home, std::initializer_list<const char *> aliases)
{
    for (const char *alias : aliases) {
        Cursor &c = home.session.area(QString::fromLatin1(alias));
        for (c.goTop(); !c.eof(); c.skip())
            c.deleteRow();
        c.goTop();
    }
}

TEST(Documents, ANewDocumentIsNumberedAboveEveryRowAndTheSearchFindsIt)
{
    wstest::WorkspaceHome home;
    empty(home, {"template"});
    home.add("template", {{"id", 4}, {"type", "Addendum 1"}, {"descriptio", "Kept"}});
    const uint32_t gone = home.add("template", {{"id", 9}, {"type", "Resource"}, {"descriptio", "Deleted highest"}});
    home.session.area("template").go(gone);
    home.session.area("template").deleteRow();

    libraries::RecordBook book(home.rows(), libraries::documentBook());
    ASSERT_TRUE(book.addNew());
    Cursor &library = home.session.area("template");
    EXPECT_EQ(library.value("id").toInt(), 10) << "above the deleted 9, so the search never lands on another";
    EXPECT_EQ(library.text("type").trimmed(), "Addendum 1");
    home.rows().write("template", "descriptio", QStringLiteral("Fresh addendum"));
    book.save();

    const auto hits = libraries::searchDocuments(home.session, QStringLiteral("fresh"));
    ASSERT_EQ(column(hits, "id"), QStringList{"10"});
    libraries::goToKey(home.rows(), "template", "id", hits->value(1, "id").toInt());
    EXPECT_EQ(library.text("descriptio").trimmed(), "Fresh addendum");
    libraries::goToKey(home.rows(), "template", "id", 9);
    EXPECT_TRUE(library.eof()) << "a deleted document's number shows no document";
    libraries::goToKey(home.rows(), "template", "id", 0);
    EXPECT_EQ(library.text("descriptio").trimmed(), "Kept") << "no choice: the first document";
}

TEST(Documents, TheSearchFindsTextInsideWordsInNameOrTextIgnoringCase)
{
    wstest::WorkspaceHome home;
    empty(home, {"template"});
    home.add("template", {{"id", 1}, {"type", "Addendum 1"}, {"descriptio", "ADDENDUM for estates"}});
    home.add("template", {{"id", 2}, {"type", "Other"}, {"descriptio", "Note"}, {"content", "see the Addendum"}});
    home.add("template", {{"id", 3}, {"type", "Profile"}, {"descriptio", "Profile"}, {"content", "Appraiser"}});
    struct Case {
        const char *typed;
        QStringList ids;
    } const cases[] = {
        {"addend", {"1", "2"}},
        {"PRAIS", {"3"}},
        {"", {}},           // an empty search finds nothing
        {"no such", {}},
        {"(x) OR 1=1", {}}, // a value of the search, never part of a statement
    };
    for (const Case &c : cases)
        EXPECT_EQ(column(libraries::searchDocuments(home.session, c.typed), "id"), c.ids) << c.typed;
}

TEST(Documents, ClosingBuildsTheTypeListsFromTrimmedTypesInAnyCaseAndOtherInNone)
{
    wstest::WorkspaceHome home;
    empty(home, {"template"});
    home.add("template", {{"id", 1}, {"type", " certification "}, {"descriptio", "Typed in the grid"}});
    home.add("template", {{"id", 2}, {"type", "Other"}, {"descriptio", "Loose"}});
    home.add("template", {{"id", 3}, {"type", "TRANSMITTAL"}, {"descriptio", "Letter"}});
    workspace::frame::buildDocumentCursors(home.session); // as the workspace has them
    libraries::openDocumentLibrary(home.session);
    EXPECT_FALSE(home.session.isOpen("certs")) << "the lists the library edits are closed while it is open";
    EXPECT_TRUE(home.session.isOpen("certs2"));
    libraries::closeDocumentLibrary(home.session);
    auto names = [&](const char *alias) { return column(home.session.area(alias).tablePtr(), "descriptio"); };
    EXPECT_EQ(names("certs2"), QStringList{"Typed in the grid"});
    EXPECT_EQ(names("certs"), QStringList{"Letter"});
    for (const char *alias : {"scope", "resource", "privacy", "limit", "addendum1", "addendum2", "profile"})
        EXPECT_TRUE(names(alias).isEmpty()) << alias << ": Other is in no list";
}

TEST(Glossary, ATypeIsInUseWhileAnEntrysTypeBeginsWithItIgnoringCase)
{
    wstest::WorkspaceHome home;
    empty(home, {"glossarylib"});
    home.add("glossarylib", {{"type", "Art Deco"}, {"term", "Chrome"}});
    home.add("glossarylib", {{"type", " silverware"}, {"term", "Fork"}});
    struct Case {
        const char *type;
        bool inUse;
    } const cases[] = {
        {"Art", true},         // Art cannot go while an entry has the type Art Deco
        {"art deco ", true},   // trimmed, letters in either case
        {"Silver", true},      // the entry's leading blank does not count
        {"Art Nouveau", false}, // longer than every entry's type it could begin
        {"Deco", false},       // the end of a type is not its beginning
        {"", true},            // an empty type is in use while any entry is left
    };
    for (const Case &c : cases)
        EXPECT_EQ(libraries::typeInUse(home.session, c.type), c.inUse) << c.type;
    empty(home, {"glossarylib"});
    EXPECT_FALSE(libraries::typeInUse(home.session, "")) << "nothing is in use in an empty library";
}

TEST(Glossary, SavingToTheLibraryAddsATypeNoListedTypeBeginsWithLettersAsTheyAre)
{
    wstest::WorkspaceHome home;
    empty(home, {"glossarylib", "glossarylibtype"});
    home.add("glossarylibtype", {{"type", "Art Deco"}});
    struct Case {
        const char *type;
        QStringList types; // the list afterwards
    } const cases[] = {
        {"Art", {"Art Deco"}},                   // Art begins Art Deco: counts as listed
        {"Art Deco ", {"Art Deco"}},             // trimmed
        {"art", {"Art Deco", "art"}},            // letters differ in case: a second type
        {"Art", {"Art Deco", "art"}},            // still begins Art Deco
        {"  ", {"Art Deco", "art"}},             // an empty type counts as listed
        {"Silver ", {"Art Deco", "art", "Silver"}},
        {"Silverware", {"Art Deco", "art", "Silver", "Silverware"}}, // Silver does not begin with Silverware
    };
    int entries = 0;
    for (const Case &c : cases) {
        libraries::addGlossaryToLibrary(home.session, c.type, "Term", "Definition");
        ++entries;
        EXPECT_EQ(column(home.session.area("glossarylibtype").tablePtr(), "type"), c.types) << c.type;
        EXPECT_EQ(home.session.area("glossarylib").count(), uint32_t(entries)) << "every save adds a library entry";
    }
    Table &types = home.session.area("glossarylibtype").table();
    for (uint32_t r = 1; r <= types.recordCount(); ++r)
        if (!types.isDeleted(r))
            EXPECT_FALSE(types.value(r, "use").toBool()) << "a type the program adds starts unused";
}

TEST(Glossary, PrintingOneTypeTakesTypesAgreeingOverTheShorterAndTheUntyped)
{
    wstest::WorkspaceHome home;
    empty(home, {"glossarylib"});
    home.add("glossarylib", {{"type", "Silverware"}, {"term", "Fork"}});
    home.add("glossarylib", {{"type", "silver"}, {"term", "Sterling"}});
    home.add("glossarylib", {{"type", ""}, {"term", "Untyped"}});
    home.add("glossarylib", {{"type", "Silver "}, {"term", "Coin"}});
    home.add("glossarylib", {{"type", "Sil"}, {"term", "Short"}});
    home.add("glossarylib", {{"type", "Art"}, {"term", "Zinc"}});
    struct Case {
        std::optional<QString> type;
        QStringList terms;
    } const cases[] = {
        // Silver takes Silverware and the shorter Sil; the untyped entry prints with every choice.
        {QStringLiteral("Silver"), {"Untyped", "Short", "Sterling", "Coin", "Fork"}},
        {QStringLiteral("SILVERPLATE"), {"Untyped", "Short", "Sterling", "Coin"}}, // not Silverware
        {QStringLiteral("Art Deco"), {"Untyped", "Zinc"}},
        {QStringLiteral("Gold"), {"Untyped"}},
        {std::nullopt, {"Untyped", "Zinc", "Short", "Sterling", "Coin", "Fork"}}, // all types, by type
    };
    for (const Case &c : cases)
        EXPECT_EQ(column(libraries::glossaryPrintRows(home.session, c.type), "term"), c.terms)
            << (c.type ? c.type->toStdString() : "all types");
}

TEST(Glossary, DeleteAllMarksEveryEntryAndPackingRemovesThemInSingleUserUse)
{
    wstest::WorkspaceHome home(false);
    empty(home, {"glossarylib"});
    libraries::packGlossaryLibrary(home.session);
    home.add("glossarylib", {{"type", "Art"}, {"term", "One"}});
    home.add("glossarylib", {{"type", "Art"}, {"term", "Two"}});
    EXPECT_EQ(libraries::deleteAllTerms(home.session), 0);
    EXPECT_EQ(home.session.area("glossarylib").count(), 0u);
    EXPECT_EQ(home.session.area("glossarylib").table().recordCount(), 2u) << "marked until packed";
    libraries::packGlossaryLibrary(home.session);
    EXPECT_EQ(home.session.area("glossarylib").table().recordCount(), 0u);
}

TEST(Glossary, ClosingTheTypeWindowDropsBlankTypes)
{
    wstest::WorkspaceHome home;
    empty(home, {"glossarylibtype"});
    home.add("glossarylibtype", {{"type", "Art"}});
    home.add("glossarylibtype", {{"type", "   "}});
    home.add("glossarylibtype", {{"type", "Art"}}); // a type may be added twice
    libraries::removeBlankTypes(home.session);
    EXPECT_EQ(column(home.session.area("glossarylibtype").tablePtr(), "type"), QStringList({"Art", "Art"}));
}

TEST(Bibliography, TheSearchLooksAtSevenFieldsButNotTheYear)
{
    wstest::WorkspaceHome home;
    empty(home, {"biblio"});
    home.add("biblio", {{"author", "Dupont, Anne"}, {"place", "Paris"}, {"pub_date", "1921"}});
    home.add("biblio", {{"author", "Miller, Jo"}, {"title", "Silver of 1921"}, {"pub_date", "1980"}});
    home.add("biblio", {{"author", "Ames, Kay"}, {"userdef01", "A note on paris hallmarks"}});
    struct Case {
        const char *typed;
        QStringList authors;
    } const cases[] = {
        {"paris", {"Dupont, Anne", "Ames, Kay"}}, // the place Paris and the notes, in the order added
        {"1921", {"Miller, Jo"}},                 // a year only where another field carries it
        {"1980", {}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(column(libraries::searchBibliography(home.session, c.typed), "author"), c.authors) << c.typed;
}

TEST(Makers, ADropTakesTheFirstFileWhenItIsAPicture)
{
    struct Case {
        QStringList files;
        QString taken;
    } const cases[] = {
        {{"/p/MARK.TIF"}, "/p/MARK.TIF"},
        {{"/p/bio.doc"}, ""},
        {{"/p/a.png", "/p/b.jpg", "/p/c.gif"}, "/p/a.png"},
        {{"/p/notes.txt", "/p/b.jpg"}, ""},
        {{}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(libraries::droppedPicture(c.files), c.taken) << c.files.join(',').toStdString();
}

TEST(Makers, ThePictureDialogOpensInTheMakerFolderElseThePicturesFolder)
{
    wstest::WorkspaceHome home;
    const QString own = home.path("maker pictures");
    QDir().mkpath(own);
    QDir().mkpath(home.places.pictures);
    Cursor &company = home.session.area("company");
    company.replace("m_img_loc", "  " + own + "  ");
    EXPECT_EQ(libraries::makerPictureFolder(home.session, home.places), own);
    company.replace("m_img_loc", home.path("gone"));
    EXPECT_EQ(libraries::makerPictureFolder(home.session, home.places), home.places.pictures);
}

TEST(Makers, ThePictureAreaShowsThePlaceholderThePictureOrTheMissingNotice)
{
    wstest::WorkspaceHome home;
    const QString picture = home.file("mark.png", 10);
    using Show = libraries::MakerPicture::Show;
    EXPECT_EQ(libraries::makerPicture("  ").show, Show::Placeholder);
    EXPECT_EQ(libraries::makerPicture("  ").path, "dropimagehere.jpg");
    EXPECT_EQ(libraries::makerPicture(picture + " ").show, Show::Picture);
    EXPECT_EQ(libraries::makerPicture(home.path("moved.png")).show, Show::Missing);
}

TEST(RecordBook, ADeleteStepsToTheNextEntryOrTheNewLastAndEmptyFieldsAfterTheOnly)
{
    wstest::WorkspaceHome home;
    empty(home, {"maker"});
    for (const char *name : {"Alder", "Birch", "Cedar"})
        home.add("maker", {{"term", name}});
    libraries::RecordBook book(home.rows(), libraries::makerEntryBook());
    auto shown = [&] { return home.session.area("maker").text("term").trimmed(); };
    ASSERT_EQ(shown(), "Alder");
    ASSERT_TRUE(book.remove());
    EXPECT_EQ(shown(), "Birch") << "the next in name order";
    book.last();
    ASSERT_TRUE(book.remove());
    EXPECT_EQ(shown(), "Birch") << "the last went: the new last";
    ASSERT_TRUE(book.remove());
    EXPECT_FALSE(book.hasEntry()) << "the only one went: empty fields";
    EXPECT_FALSE(book.remove()) << "nothing shown, nothing deleted";
    EXPECT_FALSE(book.edit());

    ASSERT_TRUE(book.addNew());
    EXPECT_TRUE(home.session.area("maker").value("manual").toBool()) << "an entry added by hand is manual";

    empty(home, {"makerlib"});
    {
        // An empty library stops both ways with its notices.
        libraries::RecordBook none(home.rows(), libraries::makerLibraryBook());
        home.messages.clear();
        none.next();
        none.previous();
        EXPECT_EQ(testsupport::texts(home.messages),
                  QStringList({"You are on the last artist/maker...", "You are on the first artist/maker"}));
    }
    for (const char *name : {"Alder", "Birch", "Cedar"})
        home.add("makerlib", {{"term", name}});
    libraries::RecordBook library(home.rows(), libraries::makerLibraryBook());
    library.last();
    ASSERT_TRUE(library.remove());
    EXPECT_EQ(home.session.area("makerlib").text("term").trimmed(), "Alder") << "the library goes back to its first";
}

} // namespace
