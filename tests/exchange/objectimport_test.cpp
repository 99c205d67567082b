// Object import and its undo, and the glossary import: what a file becomes
// in the appraisal, the numbers the objects get, the log that makes the undo
// possible, and imports that are refused or fail and change nothing.

#include "exchangehome.h"

#include "exchange/glossaryimport.h"
#include "exchange/objectimport.h"
#include "exchange/quickbackup.h"
#include "platform/dbf/table.h"
#include "store/opening.h"
#include "store/reindex.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace exchange;
using exchangetest::entriesOf;
using exchangetest::write;
using platform::dbf::Cursor;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

// One line of an import file: the 45 fields, those given by their column (1 to 45).
QByteArray importLine(const std::map<int, QString> &given, char delimiter = ',')
{
    QStringList fields;
    for (int c = 1; c <= 45; ++c)
        fields << (given.count(c) ? given.at(c) : QString());
    return fields.join(QChar(delimiter)).toUtf8() + "\r\n";
}

QByteArray heading()
{
    std::map<int, QString> h;
    for (size_t c = 0; c < importColumns().size(); ++c)
        h[int(c) + 1] = importColumns()[c].heading;
    return importLine(h);
}

class ObjectImports : public ::testing::Test, public testsupport::CatalogueHome {
protected:
    void SetUp() override
    {
        conversions.dateFormat = "M/d/yyyy";
        calculationOff();
        home.messages.clear();
    }
    // The calculation is asked about only where a test switches it on.
    void calculationOff()
    {
        for (const char *s : {"calc_val", "calc_val1", "calc_val2", "calc_val3", "calc_val4"})
            home.session.area("preferences").replace(s, false);
    }
    Conversions conversions;

    Table &objects() { return home.session.area("object").table(); }
    // The live objects' values of a field, in row order.
    QStringList live(const char *field)
    {
        QStringList out;
        Table &t = objects();
        for (uint32_t r = 1; r <= t.recordCount(); ++r)
            if (!t.isDeleted(r))
                out << t.value(r, field).toString().trimmed();
        return out;
    }
    int64_t highestSerial()
    {
        int64_t h = 0;
        for (uint32_t r = 1; r <= objects().recordCount(); ++r)
            h = std::max(h, objects().value(r, "serialno").toInt());
        return h;
    }
    // Imports `bytes` through the preview, as the windows do.
    std::optional<ImportObjects::Imported> importFile(const QByteArray &bytes, bool header, const QString &name = "objects.csv")
    {
        const QString file = home.path(name);
        write(file, bytes);
        ImportObjects i(home.session, home.places);
        i.file = file;
        i.conversions = conversions;
        i.delimiter = name.endsWith(".txt") ? Delimiter::Tab : Delimiter::Comma;
        EXPECT_TRUE(i.preview());
        lastRecords = i.records();
        return i.import(header);
    }
    int lastRecords = 0;
    std::vector<ImportLogRow> log()
    {
        std::vector<ImportLogRow> rows;
        auto t = Table::open(home.data("sharedfiles/importlog.dbf"), OpenMode::ReadOnly);
        for (uint32_t r = 1; r <= t->recordCount(); ++r)
            if (!t->isDeleted(r))
                rows.push_back({r, t->value(r, "datetime").toDateTime(), t->value(r, "appraisal").toString().trimmed(),
                                t->value(r, "noobjects").toInt(), t->value(r, "startsn").toInt(),
                                t->value(r, "endsn").toInt()});
        return rows;
    }
    QStringList shown() const { return testsupport::texts(home.messages); }
};

TEST_F(ObjectImports, AFileWithAHeadingBecomesObjectsNumberedAfterEveryRowAndIsLogged)
{
    // The object with the highest serial number is deleted: its number is not given again.
    const int64_t top = highestSerial();
    int64_t topId = 0;
    uint32_t deleted = 0;
    for (uint32_t r = 1; r <= objects().recordCount(); ++r) {
        topId = std::max(topId, objects().value(r, "id").toInt());
        if (objects().value(r, "serialno").toInt() == top) {
            objects().setValue(r, "app_id", "elsewhere");
            objects().deleteRow(r);
            deleted = r;
        }
    }
    ASSERT_NE(deleted, 1u);
    const int before = int(live("serialno").size());
    objects().setValue(1, "app_id", "Sample"); // as the catalogue spelt the name once
    // An object that was there without a serial number or a GUID gets them
    // first, so the imported objects' range is theirs alone.
    const QString kept = objects().value(2, "guid").toString();
    objects().setValues(1, {{objects().fieldIndex("serialno"), Value(int64_t(0))},
                            {objects().fieldIndex("guid"), Value(QString())}});
    const QByteArray file = heading() + importLine({{1, "A-1"}, {2, "Silver"}, {12, "A teapot"}, {21, "3/7/2024"},
                                                    {22, "$1250.00"}, {27, "2"}, {35, "c:\\pics\\teapot.jpg"}})
                            + importLine({{1, "A-2"}, {12, "A \"12\" high\" vase"}, {22, "abc"}});
    const auto imported = importFile(file, true);
    ASSERT_TRUE(imported);
    EXPECT_EQ(lastRecords, 3) << "the heading is a record until the box is ticked";
    EXPECT_EQ(imported->objects, 2);
    EXPECT_EQ(imported->startsn, top + 2);
    EXPECT_EQ(imported->endsn, top + 3);
    ASSERT_EQ(int(live("serialno").size()), before + 2);

    Table &t = objects(); // the preview's backup opened the tables again
    const uint32_t first = t.recordCount() - 1, second = t.recordCount();
    EXPECT_EQ(t.value(first, "id_own").toString().trimmed(), "A-1");
    EXPECT_EQ(t.value(first, "category").toString().trimmed(), "Silver");
    EXPECT_EQ(t.value(first, "descriptio").toString(), "A teapot");
    EXPECT_EQ(t.value(first, "acq_date").toDate().toQDate(), QDate(2024, 3, 7));
    EXPECT_EQ(t.value(first, "value").toDecimal().toString(2), "1250.00");
    EXPECT_EQ(t.value(first, "quantity").toInt(), 2);
    EXPECT_EQ(t.value(first, "image1").toString(), "c:\\pics\\teapot.jpg") << "picture paths as written";
    EXPECT_EQ(t.value(second, "descriptio").toString(), "A \"12\" high\" vase");
    EXPECT_EQ(t.value(second, "value").toDecimal().toString(2), "0.00");
    for (uint32_t r : {first, second}) {
        EXPECT_EQ(t.value(r, "app_id").toString().trimmed(), "sample");
        EXPECT_EQ(t.value(r, "guid").toString().size(), 38);
    }
    EXPECT_EQ(live("app_id"), QStringList(before + 2, "sample")) << "every object carries the open appraisal's name";
    EXPECT_EQ(t.value(deleted, "app_id").toString().trimmed(), "sample") << "a deleted row too";
    EXPECT_EQ(t.value(1, "serialno").toInt(), top + 1) << "the object that had none";
    EXPECT_EQ(t.value(1, "guid").toString().size(), 38);
    EXPECT_NE(t.value(1, "guid").toString(), t.value(first, "guid").toString());
    EXPECT_EQ(t.value(2, "guid").toString(), kept) << "a GUID given stays";
    EXPECT_EQ(t.value(first, "id").toInt(), topId + 1) << "numbered after every row, deleted ones included";
    EXPECT_EQ(t.value(second, "id").toInt(), topId + 2);

    const std::vector<ImportLogRow> rows = log();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].appraisal, "sample");
    EXPECT_EQ(rows[0].noobjects, 2);
    EXPECT_EQ(rows[0].startsn, top + 2);
    EXPECT_EQ(rows[0].endsn, top + 3);
    EXPECT_TRUE(shown().contains("Import of objects is complete...."));
    EXPECT_EQ(entriesOf(home.data("sample/backup")).size(), 1) << "a quick backup first";
}

TEST_F(ObjectImports, AQuantityLeftEmptyImportsAsOneObjectAndATypedZeroStays)
{
    struct Case {
        const char *what;
        QByteArray line;
        int quantity;
    };
    const Case cases[] = {
        {"empty field", importLine({{1, "Q-1"}}), 1},
        {"blanks only", importLine({{1, "Q-2"}, {27, "  "}}), 1},
        {"a line that stops before the column", "Q-3,Silver\r\n", 1},
        {"typed 0", importLine({{1, "Q-4"}, {27, "0"}}), 0},
        {"typed 3", importLine({{1, "Q-5"}, {27, "3"}}), 3},
    };
    QByteArray file;
    for (const Case &c : cases)
        file += c.line;
    home.messages.answer(common::Answer::Yes); // import the short line anyway
    ASSERT_TRUE(importFile(file, false));
    Table &t = objects();
    const uint32_t first = t.recordCount() - uint32_t(std::size(cases)) + 1;
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(t.value(first + uint32_t(i), "quantity").toInt(), cases[i].quantity) << cases[i].what;
}

TEST_F(ObjectImports, OwnNumbersLeaveIdAtZeroAndTheCalculationFillsTheZeroValuesOfEveryObject)
{
    Cursor &prefs = home.session.area("preferences");
    prefs.replace({{"use_number", true}, {"calc_val", true}});
    objects().setValue(1, "value", platform::dbf::Decimal::currency(0));
    objects().setValue(1, "val_each", platform::dbf::Decimal(5, 0));
    objects().setValue(1, "quantity", 3);
    home.messages.answer(common::Answer::Yes); // calculate?
    const auto imported = importFile(importLine({{1, "B-1"}, {22, "0"}, {27, "4"}, {41, "12.50"}, {42, "2"}})
                                         + importLine({{1, "B-2"}, {22, "99"}, {27, "4"}, {41, "12.50"}}),
                                     false);
    ASSERT_TRUE(imported);
    Table &t = objects();
    const uint32_t first = t.recordCount() - 1, second = t.recordCount();
    EXPECT_EQ(t.value(first, "id").toInt(), 0);
    EXPECT_EQ(t.value(first, "value").toDecimal().toString(2), "50.00");
    EXPECT_TRUE(t.value(first, "use_calc").toBool());
    EXPECT_EQ(t.value(first, "val1").toDecimal().toString(2), "8.00") << "all five pairs";
    EXPECT_EQ(t.value(second, "value").toDecimal().toString(2), "99.00") << "an amount given stays";
    EXPECT_FALSE(t.value(second, "use_calc").toBool());
    EXPECT_EQ(t.value(1, "value").toDecimal().toString(2), "15.00") << "an object that was there at 0 is filled too";
    EXPECT_TRUE(t.value(1, "use_calc").toBool());
    EXPECT_EQ(home.messages.unanswered(), 0u);
}

TEST_F(ObjectImports, AnImportOfNothingWritesNoLogRowAndTheLastImportStaysTheRealOne)
{
    ASSERT_TRUE(importFile(importLine({{1, "C-1"}}), false));
    ASSERT_TRUE(importFile(heading(), true));
    EXPECT_EQ(log().size(), 1u);
    UndoImport undo(home.session, home.places);
    ASSERT_TRUE(undo.last());
    EXPECT_EQ(undo.last()->noobjects, 1);
}

TEST_F(ObjectImports, RefusedOrFailedImportsChangeNothing)
{
    objects().setValue(1, "app_id", "Sample");
    objects().setValues(1, {{objects().fieldIndex("serialno"), Value(int64_t(0))},
                            {objects().fieldIndex("guid"), Value(QString())}});
    const QStringList before = live("serialno"), names = live("app_id"), guids = live("guid");
    // A locked appraisal.
    {
        ImportObjects i(home.session, home.places);
        i.file = home.path("locked.csv");
        write(i.file, importLine({{1, "L-1"}}));
        ASSERT_TRUE(i.preview());
        home.session.noadd = true;
        EXPECT_FALSE(i.import(false));
        EXPECT_EQ(home.messages.shown().back().title, "Adding Objects Not Allowed");
    }
    home.session.noadd = false;
    // The second object's number is refused by a candidate tag: the first goes again.
    {
        ImportObjects i(home.session, home.places);
        i.file = home.path("twice.csv");
        write(i.file, importLine({{1, "SAME"}}) + importLine({{1, "SAME"}}));
        ASSERT_TRUE(i.preview());
        std::vector<platform::dbf::TagDef> tags = objects().tagDefs();
        tags.push_back({"ownonce", "id_own", true});
        objects().setTags(tags);
        EXPECT_THROW(i.import(false), std::exception);
    }
    EXPECT_EQ(live("serialno"), before);
    EXPECT_EQ(live("app_id"), names) << "the objects that were there keep their app_id";
    EXPECT_EQ(live("guid"), guids) << "and an empty GUID stays empty";
    EXPECT_FALSE(QFileInfo::exists(home.data("sharedfiles/importlog.dbf")) && !log().empty()) << "no log row";
    // A quick backup that cannot be made stops the preview before anything is read.
    {
        exchangetest::FailingRenames failing([](const QString &, const QString &to) { return to.contains("/backup/"); });
        ImportObjects i(home.session, home.places);
        i.file = home.path("twice.csv");
        EXPECT_FALSE(i.preview());
        EXPECT_FALSE(i.rows());
        EXPECT_EQ(home.messages.shown().back().title, "Backup failed");
    }
}

TEST_F(ObjectImports, LinesOfTooFewOrTooManyFieldsAreImportedOnlyWhenTheUserSaysSo)
{
    const QByteArray file = importLine({{1, "M-1"}}) + "M-2,short\r\n" + importLine({{1, "M-3"}}).replace("\r\n", ",surplus\r\n");
    struct Case {
        common::Answer answer;
        QStringList added;
    } cases[] = {
        {common::Answer::No, {}},
        {common::Answer::Yes, {"M-1", "M-2", "M-3"}},
    };
    for (const Case &c : cases) {
        const QStringList before = live("id_own");
        home.messages.clear();
        home.messages.answer(c.answer);
        const auto imported = importFile(file, false);
        EXPECT_EQ(bool(imported), c.answer == common::Answer::Yes);
        EXPECT_TRUE(shown().contains("2 lines of the file do not hold 45 fields, so some of their values may be in the "
                                     "wrong columns or left out.  They are listed in the preview.\n\nImport the file "
                                     "anyway?"));
        EXPECT_EQ(live("id_own"), before + c.added);
        EXPECT_EQ(shown().contains("Import cancelled....."), c.answer == common::Answer::No);
    }
    EXPECT_EQ(log().size(), 1u) << "only the import that was made is logged";
}

TEST_F(ObjectImports, TheUndoTakesBackTheNewestImportOfThisAppraisalOnly)
{
    addAppraisal("Smith");
    addAppraisal("Smithson");
    auto open = [&](const char *name) {
        home.session.closeAll();
        home.session.global = name;
        reopen();
        calculationOff();
    };
    open("Smithson");
    ASSERT_TRUE(importFile(importLine({{1, "S-1"}}), false));
    open("Smith");
    clock.set(clock.now().addSecs(60));
    ASSERT_TRUE(importFile(importLine({{1, "F-1"}}) + importLine({{1, "F-2"}}), false));
    clock.set(clock.now().addSecs(60));
    ASSERT_TRUE(importFile(importLine({{1, "G-1"}}), false));
    // A set line and a picture of an object of the newest import, and an object typed in by hand.
    const int64_t g = highestSerial();
    home.session.area("objectset").append({{"serialno", g}, {"desc", "a part of G-1"}});
    home.session.area("appraisalimages").append({{"image_loc", "room.jpg"}, {"obj_link", 3}, {"obj_linksn", g}});
    objects().append({{"id_own", "BY HAND"}, {"serialno", g + 1}});

    struct Step {
        QStringList left;
    } steps[] = {{{"F-1", "F-2", "BY HAND"}}, {{"BY HAND"}}};
    for (const Step &s : steps) {
        UndoImport undo(home.session, home.places);
        ASSERT_TRUE(undo.last());
        EXPECT_EQ(undo.last()->appraisal, "Smith");
        ASSERT_TRUE(undo.undo());
        EXPECT_EQ(live("id_own"), s.left);
    }
    EXPECT_EQ(home.session.area("objectset").count(), 0u) << "the set lines of an undone object are gone";
    Table &pictures = home.session.area("appraisalimages").table();
    EXPECT_TRUE(pictures.value(pictures.recordCount(), "obj_linksn").isNull()) << "its picture is unlinked";
    EXPECT_FALSE(UndoImport(home.session, home.places).last()) << "Smithson's import is not Smith's";

    open("Smithson");
    UndoImport theirs(home.session, home.places);
    ASSERT_TRUE(theirs.last());
    EXPECT_EQ(theirs.last()->noobjects, 1);
    EXPECT_EQ(live("id_own"), QStringList{"S-1"}) << "Smith's undos left Smithson's objects";
}

TEST_F(ObjectImports, TheUndoIsRefusedInALockedAppraisal)
{
    ASSERT_TRUE(importFile(importLine({{1, "K-1"}}), false));
    home.session.noadd = true;
    UndoImport undo(home.session, home.places);
    ASSERT_TRUE(undo.last());
    EXPECT_FALSE(undo.undo());
    EXPECT_EQ(home.messages.shown().back().title, "Adding Objects Not Allowed");
    EXPECT_TRUE(live("id_own").contains("K-1"));
    EXPECT_EQ(log().size(), 1u);
}

TEST_F(ObjectImports, GlossaryEntriesAreAddedAsTheyComeAndEveryTypeIsListedOnce)
{
    Table &library = home.session.area("glossarylib").table();
    Table &types = home.session.area("glossarylibtype").table();
    auto listed = [&] {
        QStringList out;
        for (uint32_t r = 1; r <= types.recordCount(); ++r)
            if (!types.isDeleted(r))
                out << types.value(r, "type").toString().trimmed();
        return out;
    };
    library.append({{"type", "Zart"}, {"term", "Gouache"}});
    types.append({{"type", "Zart"}});
    // An older entry whose type was never listed.
    library.append({{"type", "Zmetals"}, {"term", "Sterling"}});
    const uint32_t before = library.recordCount();
    const QStringList typesBefore = listed();
    write(home.path("glossary.csv"),
          "zart ,Gouache,Opaque watercolour\r\nZart,Gouache,Again\r\n,Loose,No type\r\n"
          "Zglass,Cameo,\"Carved in relief, often \"\"shell\"\"\"\r\n");
    ImportGlossary g(home.session);
    g.file = home.path("glossary.csv");
    EXPECT_EQ(g.import(), 4);
    EXPECT_EQ(library.recordCount(), before + 4) << "a duplicate entry is added again";
    EXPECT_EQ(library.value(before + 1, "type").toString(), "zart");
    EXPECT_EQ(library.value(before + 1, "define").toString(), "Opaque watercolour");
    EXPECT_EQ(library.value(before + 2, "define").toString(), "Again");
    EXPECT_EQ(library.value(before + 4, "define").toString(), "Carved in relief, often \"shell\"")
        << "a quoted definition whole";
    EXPECT_EQ(listed(), typesBefore + QStringList({"Zmetals", "Zglass"}))
        << "\"zart \" beside \"Zart\" adds no type, an empty type none, and the walk covers the whole library";
    EXPECT_EQ(home.messages.shown().back().text, " Records Appended ");
}

} // namespace
