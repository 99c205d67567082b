// The library merges of a retrieval: what counts as an entry the library
// holds already, what a new entry takes over, and the statuses with their counts.

#include "exchange/librarymerge.h"

#include "common/recordingmessages.h"
#include "datafolder.h"
#include "platform/dbf/table.h"
#include "store/schema.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace exchange;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

using Row = std::vector<std::pair<std::string, Value>>;
struct Stored {
    Row values;
    bool deleted = false;
};

QString makeTable(const QString &path, const QString &schemaName, const std::vector<Stored> &rows)
{
    const store::schema::TableDef &def = store::schema::require(schemaName);
    auto t = Table::create(path, def.fields, def.tags);
    for (const Stored &r : rows) {
        const uint32_t at = t->append(r.values);
        if (r.deleted)
            t->deleteRow(at);
    }
    return path;
}

// The live rows of a table, each as its named fields joined by "|".
QStringList liveRows(const QString &path, const std::vector<std::string> &fields)
{
    QStringList out;
    auto t = Table::open(path, OpenMode::ReadOnly);
    for (uint32_t r = 1; r <= t->recordCount(); ++r) {
        if (t->isDeleted(r))
            continue;
        QStringList parts;
        for (const std::string &f : fields)
            parts << t->value(r, f).toString().trimmed();
        out << parts.join('|');
    }
    return out;
}

class LibraryMerges : public ::testing::Test {
protected:
    QTemporaryDir dir;
    common::RecordingMessages messages;
    common::Messages *previous = nullptr;
    void SetUp() override { previous = common::setMessages(&messages); }
    void TearDown() override { common::setMessages(previous); }
    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }
};

TEST_F(LibraryMerges, AnEntryIsPresentOnlyWhenALiveRowHasTheSameKeyFieldByField)
{
    struct Case {
        const char *what;
        const char *member;
        const char *table;
        std::vector<Stored> library;
        std::vector<Stored> incoming;
        int added;
        QStringList after; // the library's live rows, key fields joined by "|"
    } cases[] = {
        {"Art beside Art Glass is added", "retrievetransfercategory", "category",
         {{{{"category", "Art Glass"}}}}, {{{{"category", "Art"}}}}, 1, {"Art Glass", "Art"}},
        {"Art Glass beside Art is added", "retrievetransfercategory", "category",
         {{{{"category", "Art"}}}}, {{{{"category", "Art Glass"}}}}, 1, {"Art", "Art Glass"}},
        {"case and blanks do not make another entry", "retrievetransfersubcategory", "scategory",
         {{{{"category", "Art"}}}}, {{{{"category", "art "}}}, {{{"category", " ART"}}}}, 0, {"Art"}},
        {"an all-empty key is never added", "retrievetransfercategory", "category",
         {}, {{{{"category", ""}, {"cat_desc", "no name"}}}}, 0, {}},
        {"a match only marked deleted is added again", "retrievetransfercategory", "category",
         {{{{"category", "Art"}}, true}}, {{{{"category", "Art"}}}}, 1, {"Art"}},
        {"type A with term BC is not type AB with term C", "retrievetransferglossarylib", "glossarylib",
         {{{{"type", "AB"}, {"term", "C"}}}}, {{{{"type", "A"}, {"term", "BC"}}}}, 1, {"AB|C", "A|BC"}},
        {"a term of one type is present under another only when the types match", "retrievetransferglossarylib",
         "glossarylib", {{{{"type", "Glass"}, {"term", "Art"}}}},
         {{{{"type", "glass"}, {"term", "art"}}}, {{{"type", "Metal"}, {"term", "Art"}}}}, 1,
         {"Glass|Art", "Metal|Art"}},
        {"an incoming duplicate is added once", "retrievetransfermakerlib", "makerlib",
         {}, {{{{"term", "Tiffany"}}}, {{{"term", "tiffany"}}}}, 1, {"Tiffany"}},
        {"the bibliography keys on author and title", "retrievetransferbiblio", "biblio",
         {{{{"author", "Smith"}, {"title", "Silver"}}}},
         {{{{"author", "Smith"}, {"title", "Silver"}}}, {{{"author", "Smith"}, {"title", "Gold"}}}}, 1,
         {"Smith|Silver", "Smith|Gold"}},
    };
    for (const Case &c : cases) {
        const QString library = makeTable(path(QString(c.what) + " lib.dbf"), c.table, c.library);
        const QString incoming = makeTable(path(QString(c.what) + " set.dbf"), c.table, c.incoming);
        const QString types = makeTable(path(QString(c.what) + " types.dbf"), "glossarylibtype", {});
        EXPECT_EQ(runLibraryMerge(c.member, incoming, library, types), c.added) << c.what;
        std::vector<std::string> keys = {"category"};
        if (QString(c.table) == "glossarylib")
            keys = {"type", "term"};
        else if (QString(c.table) == "makerlib")
            keys = {"term"};
        else if (QString(c.table) == "biblio")
            keys = {"author", "title"};
        EXPECT_EQ(liveRows(library, keys), c.after) << c.what;
    }
}

TEST_F(LibraryMerges, ANewEntryTakesTheMembersFieldsOnly)
{
    // Categories are shown; an artist/maker entry has no date and no picture;
    // a document by description gets the next number.
    const QString categories = makeTable(path("category.dbf"), "category", {});
    runLibraryMerge("retrievetransfercategory",
                    makeTable(path("set category.dbf"), "category",
                              {{{{"category", "Art"}, {"cat_desc", "Paintings "}, {"show", false}}}}),
                    categories);
    EXPECT_EQ(liveRows(categories, {"category", "cat_desc", "show"}), QStringList{"Art|Paintings|T"});

    const QString makers = makeTable(path("makerlib.dbf"), "makerlib", {});
    runLibraryMerge("retrievetransfermakerlib",
                    makeTable(path("set makerlib.dbf"), "makerlib",
                              {{{{"term", "Tiffany"}, {"date", "1848-1933"}, {"define", "Glass"},
                                 {"image", "c:\\pics\\tiffany.jpg"}}}}),
                    makers);
    EXPECT_EQ(liveRows(makers, {"term", "date", "define", "image"}), QStringList{"Tiffany||Glass|"});

    const QString documents =
        makeTable(path("template.dbf"), "template",
                  {{{{"id", 7}, {"descriptio", "Old"}}}, {{{"id", 40}, {"descriptio", "Gone"}}, true}});
    runLibraryMerge("retrievetransfertemplate",
                    makeTable(path("set template.dbf"), "template",
                              {{{{"id", 3}, {"type", "Letter"}, {"descriptio", "Cover"}, {"content", "Dear"}}},
                               {{{"id", 4}, {"type", "Letter"}, {"descriptio", "Thanks"}}}}),
                    documents);
    EXPECT_EQ(liveRows(documents, {"id", "type", "descriptio", "content"}),
              QStringList({"7||Old|", "8|Letter|Cover|Dear", "9|Letter|Thanks|"}))
        << "numbered after the largest live id";
    runLibraryMerge("retrievetransferdocumentlib",
                    makeTable(path("set tr_template.dbf"), "template",
                              {{{{"id", 5}, {"type", "Memo"}, {"descriptio", "Cover"}}}}),
                    documents);
    EXPECT_EQ(liveRows(documents, {"id", "type", "descriptio"}).last(), "0|Memo|Cover")
        << "by type and description: another type is another document, its number left blank";
}

TEST_F(LibraryMerges, AnEmptyBibliographyBeginsWithTheSampleAuthorNotCounted)
{
    const QString library = makeTable(path("biblio.dbf"), "biblio", {});
    const QString incoming = makeTable(path("set biblio.dbf"), "biblio",
                                       {{{{"author", "Zola"}, {"title", "B"}}}, {{{"author", "Adams"}, {"title", "A"}}}});
    EXPECT_EQ(runLibraryMerge("retrievetransferbiblio", incoming, library), 2);
    EXPECT_EQ(liveRows(library, {"author"}), QStringList({"Sample Author", "Adams", "Zola"}))
        << "the set's entries in the order of their authors";
    ASSERT_GE(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown().front().text,
              "Now adding any new bibliography documents in the transfer set to the bibliography library....");
    EXPECT_EQ(messages.shown().back().text, "Added 2 new bibliography from the transfer set to the bibliography library....");
}

TEST_F(LibraryMerges, EveryIncomingTypeIsListedOnceEvenWhenItsEntryIsPresent)
{
    const QString library = makeTable(path("glossarylib.dbf"), "glossarylib", {{{{"type", "Glass"}, {"term", "Art"}}}});
    const QString types = makeTable(path("glossarylibtype.dbf"), "glossarylibtype", {{{{"type", "Metal"}}}});
    const QString incoming = makeTable(path("set.dbf"), "glossarylib",
                                       {{{{"type", "Glass"}, {"term", "Art"}}},
                                        {{{"type", "metal "}, {"term", "Iron"}}},
                                        {{{"type", ""}, {"term", "Loose"}}}});
    EXPECT_EQ(runLibraryMerge("retrievetransferglossarylib", incoming, library, types), 2);
    EXPECT_EQ(liveRows(types, {"type"}), QStringList({"Metal", "Glass"}))
        << "the present entry's missing type is added; a type in another case and an empty one are not";
    EXPECT_EQ(messages.shown().back().text, "Added 2 new glossary terms from the transfer set to the glossary library....");
}

TEST_F(LibraryMerges, CaptionSetsAreAddedByNameWithTheirCaptions)
{
    const QString parent = makeTable(path("field_labels_parent.dbf"), "field_labels_parent",
                                    {{{{"name", "Estate"}}}, {{{"name", "Old"}}, true}});
    const QString child =
        makeTable(path("field_labels_child.dbf"), "field_labels_child",
                  {{{{"fk", 1}, {"old_name", "TYPE"}, {"new_name", "Kind"}}}});
    const QString setParent = makeTable(path("set parent.dbf"), "field_labels_parent",
                                        {{{{"name", "Other"}}}, {{{"name", "estate"}}}, {{{"name", "Coins"}}}});
    // The sender's keys: "Other" is 1, "estate" 2, "Coins" 3.
    const QString setChild = makeTable(path("set child.dbf"), "field_labels_child",
                                       {{{{"fk", 2}, {"old_name", "TYPE"}, {"new_name", "Sort"}}},
                                        {{{"fk", 3}, {"old_name", "DATE"}, {"new_name", "Minted"}}},
                                        {{{"fk", 3}, {"old_name", "MAKER"}, {"new_name", "Mint"}}}});
    EXPECT_EQ(mergeFieldLabels(setParent, setChild, parent, child), 2);
    EXPECT_EQ(liveRows(parent, {"pk", "name"}), QStringList({"1|Estate", "3|Other", "4|Coins"}));
    EXPECT_EQ(liveRows(child, {"fk", "old_name", "new_name"}),
              QStringList({"1|TYPE|Kind", "4|DATE|Minted", "4|MAKER|Mint"}))
        << "the set of the same name keeps its own captions; the new one brings its own under its new key";
}

} // namespace
