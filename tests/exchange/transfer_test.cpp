// Transfer sets: what a set holds and is named, and a retrieval that takes an
// appraisal in whole (or changes nothing), with its pictures linked where
// they were placed, the libraries merged, and this installation's accounts
// and settings kept.

#include "exchangehome.h"
#include "zipbytes.h"

#include "exchange/transfercreate.h"
#include "exchange/transferretrieve.h"
#include "exchange/transferset.h"
#include "platform/dbf/table.h"
#include "platform/zip/zip.h"
#include "store/firstrun.h"
#include "store/opening.h"
#include "store/schema.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

using namespace exchange;
using exchangetest::entriesOf;
using exchangetest::treeOf;
using exchangetest::filesOf;
using exchangetest::write;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {


QStringList entryNames(const QString &zip, const QString &into)
{
    QStringList names;
    for (const platform::zip::Unpacked &u : platform::zip::unpack(zip, into))
        names << u.name;
    names.sort();
    return names;
}

// Each live row of a table as "field=value" texts, the fields `skip` names left out.
QStringList rowsOf(const QString &path, const QStringList &skip = {})
{
    QStringList out;
    auto t = Table::open(path, OpenMode::ReadOnly);
    for (uint32_t r = 1; r <= t->recordCount(); ++r) {
        if (t->isDeleted(r))
            continue;
        QStringList parts;
        for (int f = 0; f < t->structure().count(); ++f) {
            const QString name = QString::fromStdString(t->structure().field(f).name);
            if (!skip.contains(name))
                parts << name + '=' + t->value(r, f).toString();
        }
        out << parts.join(';');
    }
    return out;
}

// The bytes a column of the first row holds in the file, trimmed.
QString storedText(const QString &path, Table &t, const char *field)
{
    const QByteArray bytes = testsupport::readAll(path);
    const int headerLength = uchar(bytes[8]) | (uchar(bytes[9]) << 8);
    const platform::dbf::FieldDef &f = t.structure().field(t.fieldIndex(field));
    return QString::fromLatin1(bytes.mid(headerLength + f.offset, f.width)).trimmed();
}

QString memoOf(const QString &dbf)
{
    return dbf.left(dbf.size() - 3) + "fpt";
}

Value valueOf(const QString &path, const char *field, uint32_t row = 1)
{
    return Table::open(path, OpenMode::ReadOnly)->value(row, field);
}

// How a retrieval is asked for and answered.
struct Options {
    bool shared = false;
    bool company = false;
    QString pictures;    // the folder chosen for the object pictures; empty: none
    QString artist;      // the folder chosen for the artist/maker pictures
    bool confirm = true; // OK to the picture folder
};

class TransferSets : public ::testing::Test, public testsupport::CatalogueHome {
protected:
    void SetUp() override
    {
        QDir().mkpath(disk());
        home.session.area("preferences").replace("img_loc", pics());
        home.messages.clear();
    }
    QString disk() const { return home.path("disk"); }
    QString pics() const { return home.path("pics"); }

    // Create Set over the open appraisal; "No" to opening the folder.
    QString makeSet(bool shared, bool images, bool artist)
    {
        CreateTransferSet c(home.session, home.places);
        c.chooseLocation(disk());
        c.includeShared = shared;
        c.setIncludeImages(images);
        c.includeArtist = artist;
        home.messages.answer(common::Answer::No);
        return c.create();
    }
    Retrieval retrieve(const QString &zip, const Options &o = Options())
    {
        RetrieveTransferSet r(home.session, home.places);
        r.zip = zip;
        r.includeShared = o.shared;
        r.replaceCompany = o.company;
        r.pickPictureFolder = [o] { return o.pictures; };
        r.pickArtistFolder = [o] { return o.artist; };
        if (!o.pictures.isEmpty())
            home.messages.answer(o.confirm ? common::Answer::Ok : common::Answer::Cancel);
        return r.retrieve();
    }
    // A set made by hand: its manifest naming `name`, the sample's tables as
    // `tr_` files, and `extra` files (name in the set, file on disk).
    QString handMadeSet(const QString &name, const QMap<QString, QString> &extra = {}, const QString &zipName = {})
    {
        static int made = 0;
        const QString staging = home.path(QString("handmade%1").arg(++made));
        QDir().mkpath(staging);
        // A manifest of this program's layout, but with room for a name longer than a short name.
        auto manifest = Table::create(staging + "/transfer.dbf",
                                      {platform::dbf::FieldDef::date("date"), platform::dbf::FieldDef::character("appraisal", 40),
                                       platform::dbf::FieldDef::character("desc", 40), platform::dbf::FieldDef::memo("pict"),
                                       platform::dbf::FieldDef::character("ver", 10), platform::dbf::FieldDef::memo("artist"),
                                       platform::dbf::FieldDef::logical("inc_pict"), platform::dbf::FieldDef::logical("inc_apict")});
        manifest->append({{"appraisal", name}, {"desc", "made by hand"}});
        manifest.reset();
        for (const SetTable &t : setTables())
            for (const QString &ext : t.extensions)
                if (QFileInfo::exists(home.data("sample/" + QString(t.table) + '.' + ext)))
                    QFile::copy(home.data("sample/" + QString(t.table) + '.' + ext),
                                staging + "/tr_" + t.table + '.' + ext);
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            QFile::remove(staging + '/' + it.key());
            QDir().mkpath(QFileInfo(staging + '/' + it.key()).absolutePath());
            EXPECT_TRUE(QFile::copy(it.value(), staging + '/' + it.key())) << it.key().toStdString();
        }
        const QString zip = home.path(zipName.isEmpty() ? QString("set%1.zip").arg(made) : zipName);
        platform::zip::write(zip, platform::zip::folderEntries(staging));
        return zip;
    }
    // A table of the schema with rows, as a file a hand-made set carries.
    QString tableFile(const QString &schemaName, const std::vector<std::vector<std::pair<std::string, Value>>> &rows)
    {
        static int made = 0;
        const QString folder = home.path(QString("tables%1").arg(++made));
        QDir().mkpath(folder);
        const store::schema::TableDef &def = store::schema::require(schemaName);
        auto t = Table::create(folder + '/' + schemaName + ".dbf", def.fields, def.tags);
        for (const auto &r : rows)
            t->append(r);
        return folder + '/' + schemaName + ".dbf";
    }
    QStringList shownTexts() const { return testsupport::texts(home.messages); }
};

TEST_F(TransferSets, TheZipIsNamedForTheAppraisalAndTheDayAndASecondThatDayReplacesTheFirst)
{
    EXPECT_EQ(transferZipName("Sample", QDate(2024, 3, 7)), "Sample-Appraisal-Transfer-Set-3-7-2024.zip");
    EXPECT_EQ(transferZipName("Estate", QDate(2024, 12, 25)), "Estate-Appraisal-Transfer-Set-12-25-2024.zip");

    home.session.area("object").goTop();
    home.session.area("object").replace("descriptio", "first set");
    const QString first = makeSet(false, false, false);
    EXPECT_EQ(QFileInfo(first).fileName(), "sample-Appraisal-Transfer-Set-3-7-2024.zip");
    EXPECT_TRUE(shownTexts().contains("Transfer Set Zip Created!"));
    home.session.area("object").goTop();
    home.session.area("object").replace("descriptio", "second set");
    EXPECT_EQ(makeSet(false, false, false), first);
    EXPECT_EQ(entriesOf(disk()), QStringList{QFileInfo(first).fileName()}) << "one zip, no part file";
    entryNames(first, home.path("look"));
    EXPECT_EQ(valueOf(home.path("look/tr_object.dbf"), "descriptio").toString(), "second set");
    EXPECT_TRUE(home.session.isOpen("object")) << "the tables are open again";
}

TEST_F(TransferSets, TheManifestHoldsTheAppraisalAndItsCountWhenTheCountFits)
{
    struct Case {
        int objects;
        QString stored; // `objects` as the file holds it
    } cases[] = {{9, "9.00"}, {10, ""}};
    for (const Case &c : cases) {
        Table &objects = home.session.area("object").table(); // a set reopens the tables
        objects.zap();
        for (int i = 1; i <= c.objects; ++i)
            objects.append({{"id", i}, {"serialno", i}});
        objects.deleteRow(1); // deleted rows are counted too
        makeSet(false, true, false);
        auto m = Table::open(home.data("sample/transfer.dbf"), OpenMode::ReadOnly);
        EXPECT_EQ(storedText(home.data("sample/transfer.dbf"), *m, "objects"), c.stored) << c.objects << " objects";
        std::vector<std::string> fields;
        for (const auto &f : m->structure().fields())
            fields.push_back(f.name);
        EXPECT_EQ(fields, (std::vector<std::string>{"date", "objects", "appraisal", "desc", "pict", "ver", "artist",
                                                    "inc_pict", "inc_apict"}));
        EXPECT_EQ(m->value(1, "date").toDate().toQDate(), QDate(2024, 3, 7));
        EXPECT_EQ(m->value(1, "appraisal").toString(), "sample");
        EXPECT_EQ(m->value(1, "pict").toString(), pics());
        EXPECT_TRUE(m->value(1, "inc_pict").toBool());
        EXPECT_FALSE(m->value(1, "inc_apict").toBool());
    }
}

TEST_F(TransferSets, ASetHoldsExactlyTheFilesOfItsContentNothingLeftFromEarlierSets)
{
    // What an earlier retrieval left at the top of the transfer folder.
    for (const char *leftover : {"template.dbf", "time.dbf", "words1.dbf", "maker_pictures/old.jpg"})
        write(home.data(QString("transfer/") + leftover), "left from an earlier retrieval");
    write(pics() + "/a.jpg", "picture a");
    write(pics() + "/B.PNG", "picture b");
    write(pics() + "/b.png", "another picture b");
    write(pics() + "/notes.txt", "not a picture");
    write(pics() + "/inner/c.jpg", "below the top");
    write(home.path("makers/tiffany.gif"), "a maker");
    home.session.area("company").replace("m_img_loc", home.path("makers"));

    const QString zip = makeSet(true, true, true);
    QStringList expected = {"transfer.dbf", "transfer.fpt", "transfer_pictures/", "maker_pictures/",
                            "transfer_pictures/a.jpg", "transfer_pictures/B.PNG", "transfer_pictures/b-2.png",
                            "maker_pictures/tiffany.gif"};
    for (const SetTable &t : setTables())
        for (const QString &ext : t.extensions)
            if (QFileInfo::exists(home.data("sample/" + QString(t.table) + '.' + ext)))
                expected << "tr_" + QString(t.table) + '.' + ext;
    for (const QFileInfo &f : QDir(home.data("sharedfiles")).entryInfoList(QDir::Files)) {
        const QString base = f.completeBaseName();
        if (QStringList({"category", "scategory", "biblio"}).contains(base))
            expected << f.fileName();
        else if (QStringList({"glossarylib", "glossarylibtype", "field_labels_parent", "field_labels_child",
                              "makerlib", "company", "template"})
                     .contains(base))
            expected << "tr_" + f.fileName();
    }
    expected.sort();
    EXPECT_EQ(entryNames(zip, home.path("look")), expected);
    EXPECT_FALSE(expected.contains("tr_appraiserinfo.dbf")) << "the accounts never travel";
    EXPECT_EQ(entriesOf(home.data("transfer")), QStringList()) << "nothing left behind, nor from before";
}

TEST_F(TransferSets, PicturesOfAFolderNotSetMissingOrEmptyAreSaid)
{
    struct Case {
        const char *what;
        QString setting;
        std::function<void()> arrange;
        const char *said;
        bool folderInSet;
    } cases[] = {
        {"no picture folder set", "", [] {}, "No folder specified for images on the Appraisal Setup tab, cannot copy images....",
         false},
        {"the folder is gone", home.path("gone"), [] {},
         "Cannot find the picture folder specified in the Appraisal Setup screen....", true},
        {"the folder is empty", home.path("empty"), [&] { QDir().mkpath(home.path("empty")); },
         "No picture files found in the ", true},
    };
    for (const Case &c : cases) {
        home.session.area("preferences").replace("img_loc", c.setting);
        c.arrange();
        home.messages.clear();
        const QString zip = makeSet(false, true, false);
        ASSERT_FALSE(zip.isEmpty()) << c.what << ": the set is made without those pictures";
        bool said = false;
        for (const QString &t : shownTexts())
            said = said || t.startsWith(c.said);
        EXPECT_TRUE(said) << c.what;
        if (c.setting.isEmpty()) {
            EXPECT_EQ(home.messages.shown().at(0).title, "Image Location not Setup") << "said when ticked";
        }
        const QStringList names = entryNames(zip, home.path(QString("look ") + c.what));
        EXPECT_EQ(names.contains("transfer_pictures/"), c.folderInSet) << c.what;
        auto m = Table::open(home.path(QString("look ") + c.what + "/transfer.dbf"), OpenMode::ReadOnly);
        EXPECT_TRUE(m->value(1, "inc_pict").toBool()) << c.what;
    }
}

TEST_F(TransferSets, ANameThatCannotBeAnAppraisalsIsNotAValidSetAndNothingIsWritten)
{
    home.session.closeAll();
    const QMap<QString, QByteArray> shared = filesOf(home.data("sharedfiles"));
    const QStringList folders = entriesOf(home.data(""));
    store::use(home.session, home.places);
    for (const QString &name : {QString(".."), QString("sharedfiles"), QString("a/b"), QString(31, 'x'), QString()}) {
        home.messages.clear();
        EXPECT_EQ(retrieve(handMadeSet(name)), Retrieval::NotValid) << name.toStdString();
        EXPECT_EQ(home.messages.shown().back().title, "Invalid Transfer Set") << name.toStdString();
    }
    RetrieveTransferSet hostile(home.session, home.places);
    write(home.path("x.dbf"), "x");
    hostile.zip = home.path("hostile.zip");
    platform::zip::write(hostile.zip, {{home.path("x.dbf"), "transfer.dbf", {}}, {home.path("x.dbf"), "../x.dbf", {}}});
    EXPECT_EQ(hostile.retrieve(), Retrieval::NotValid);
    EXPECT_TRUE(home.session.isOpen("object")) << "the open appraisal stays open";
    home.session.closeAll();
    EXPECT_EQ(filesOf(home.data("sharedfiles")), shared) << "no catalogue row";
    QStringList expected = QStringList(folders) << "transfer";
    expected.sort();
    EXPECT_EQ(entriesOf(home.data("")), expected) << "no folder but the work folder";
    EXPECT_EQ(entriesOf(home.data("transfer")), QStringList());
    EXPECT_FALSE(QFileInfo::exists(home.data("x.dbf")));
}

TEST_F(TransferSets, ADamagedSetOrALockedAppraisalChangesNothing)
{
    addAppraisal("Estate", "kept as it is");
    write(home.path("garbage.dbf"), QByteArray(2000, 'g'));
    const QString damaged = handMadeSet("Newone", {{"tr_object.dbf", home.path("garbage.dbf")}}, "damaged.zip");
    write(home.path("p.jpg"), "a picture stored as it is");
    const QString badBytes = handMadeSet("Newone", {{"transfer_pictures/p.jpg", home.path("p.jpg")}}, "badbytes.zip");
    {
        // One byte of a stored entry changed: the checksum no longer matches.
        QFile f(badBytes);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        const qsizetype at = bytes.indexOf("stored as it is");
        ASSERT_GT(at, 0);
        bytes[at] = 'M';
        f.seek(0);
        f.write(bytes);
    }
    const QString estate = handMadeSet("ESTATE", {}, "estate.zip");
    const QString deflate64 = handMadeSet("Newone", {}, "deflate64.zip");
    ziptest::markCompression(deflate64, 9);
    auto lockEstate = [&](bool on) {
        home.session.closeAll();
        auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Exclusive);
        for (uint32_t r = 1; r <= db->recordCount(); ++r)
            if (db->value(r, "database").toString().trimmed() == "Estate")
                db->setValue(r, "noadd", on);
        db.reset();
        reopen();
    };
    struct Case {
        const char *what;
        QString zip;
        Retrieval outcome;
        const char *title;
    } cases[] = {
        {"a tr_object.dbf that is no table", damaged, Retrieval::Failed, "Retrieval failed"},
        {"a damaged zip", badBytes, Retrieval::NotValid, "Invalid Transfer Set"},
        {"a zip packed again with Deflate64", deflate64, Retrieval::NotValid, "Compression Not Supported"},
        {"a locked appraisal", estate, Retrieval::Locked, "Appraisal Locked"},
    };
    lockEstate(true);
    home.session.closeAll();
    const QMap<QString, QByteArray> before = treeOf(home.data(""));
    store::use(home.session, home.places);
    for (const Case &c : cases) {
        home.messages.clear();
        EXPECT_EQ(retrieve(c.zip), c.outcome) << c.what;
        EXPECT_EQ(home.messages.shown().back().title, c.title) << c.what;
        EXPECT_EQ(home.session.global, "sample") << c.what;
        EXPECT_TRUE(home.session.isOpen("object")) << c.what;
        home.session.closeAll();
        EXPECT_EQ(treeOf(home.data("")), before) << c.what << ": the data folder byte for byte as it was";
        store::use(home.session, home.places);
    }
    lockEstate(false);
    EXPECT_EQ(retrieve(estate), Retrieval::Retrieved) << "unlocked, ESTATE is retrieved over Estate";
    EXPECT_EQ(home.session.global, "ESTATE") << "as the set spells it; the folder and row are Estate's";
    int rows = 0;
    for (const store::CatalogueRow &row : catalogue())
        if (row.name.compare("estate", Qt::CaseInsensitive) == 0) {
            ++rows;
            EXPECT_EQ(row.descript.trimmed(), "kept as it is");
        }
    EXPECT_EQ(rows, 1);
}

TEST_F(TransferSets, AnOlderManifestWithoutItsVersionIsKeptWithTheVersionUnknown)
{
    QDir().mkpath(home.path("older"));
    {
        auto m = Table::create(home.path("older/transfer.dbf"), {platform::dbf::FieldDef::character("appraisal", 30),
                                                                platform::dbf::FieldDef::character("desc", 40)});
        m->append({{"appraisal", "sample"}, {"desc", "an older set"}});
    }
    EXPECT_EQ(retrieve(handMadeSet("sample", {{"transfer.dbf", home.path("older/transfer.dbf")}})), Retrieval::Retrieved);
    home.session.closeAll();
    EXPECT_EQ(valueOf(home.data("sample/transfer.dbf"), "ver").toString(), "Unknown");
}

TEST_F(TransferSets, TheAccountsStayAndTheCompanyOnlyWhenAskedKeepingItsOwnModes)
{
    const QString accounts =
        tableFile("appraiserinfo", {{{"name", "Intruder"}, {"username", "intruder"}, {"admin", true}}});
    const QString logins = tableFile("login", {{{"userid", "intruder"}, {"password", "x"}}});
    const QString company = tableFile("company", {{{"orgname", "Sender Inc"}, {"multi", true}, {"uselog", true},
                                                   {"lastdb", "sendersdb"}, {"city", "Elsewhere"}}});
    const QString zip = handMadeSet("sample", {{"tr_appraiserinfo.dbf", accounts},
                                               {"tr_appraiserinfo.fpt", memoOf(accounts)},
                                               {"tr_login.dbf", logins},
                                               {"login.dbf", logins},
                                               {"tr_company.dbf", company},
                                               {"tr_company.fpt", memoOf(company)}});
    home.session.closeAll();
    const QMap<QString, QByteArray> before = filesOf(home.data("sharedfiles"));
    const QStringList companyBefore = rowsOf(home.data("sharedfiles/company.dbf"), {"lastdb"});
    store::use(home.session, home.places);

    EXPECT_EQ(retrieve(zip), Retrieval::Retrieved);
    home.session.closeAll();
    const QMap<QString, QByteArray> after = filesOf(home.data("sharedfiles"));
    for (const char *f : {"appraiserinfo.dbf", "appraiserinfo.fpt", "login.dbf"})
        EXPECT_EQ(after.value(f), before.value(f)) << f << " byte-identical";
    EXPECT_EQ(rowsOf(home.data("sharedfiles/company.dbf"), {"lastdb"}), companyBefore)
        << "company as it was, but for the appraisal last opened";
    EXPECT_EQ(valueOf(home.data("sharedfiles/company.dbf"), "lastdb").toString().trimmed(), "sample");

    store::use(home.session, home.places);
    Options replacing;
    replacing.company = true;
    EXPECT_EQ(retrieve(zip, replacing), Retrieval::Retrieved);
    home.session.closeAll();
    const QString path = home.data("sharedfiles/company.dbf");
    EXPECT_EQ(valueOf(path, "orgname").toString().trimmed(), "Sender Inc") << "the set's company";
    EXPECT_EQ(valueOf(path, "city").toString().trimmed(), "Elsewhere");
    EXPECT_FALSE(valueOf(path, "multi").toBool()) << "this installation's mode";
    EXPECT_FALSE(valueOf(path, "uselog").toBool()) << "this installation's log-in setting";
    EXPECT_EQ(valueOf(path, "lastdb").toString().trimmed(), "sample");
    for (const char *f : {"appraiserinfo.dbf", "appraiserinfo.fpt", "login.dbf"})
        EXPECT_EQ(filesOf(home.data("sharedfiles")).value(f), before.value(f)) << f << " still byte-identical";
    for (const common::Message &m : home.messages.shown())
        EXPECT_NE(m.title, "Confirm Multi User");
}

TEST_F(TransferSets, TheLibrariesAreMergedOnlyWhenAskedFromASetThatCarriesThem)
{
    const QString categories = tableFile("category", {{{"category", "Zebra clocks"}}});
    const QString byDescription = tableFile("template", {{{"descriptio", "Zebra cover letter"}, {"type", "Letter"}}});
    const QString byType = tableFile("template", {{{"descriptio", "Zebra cover letter"}, {"type", "Memo"}}});
    const QString zip = handMadeSet("sample", {{"category.dbf", categories},
                                               {"template.dbf", byDescription},
                                               {"template.fpt", memoOf(byDescription)},
                                               {"tr_template.dbf", byType},
                                               {"tr_template.fpt", memoOf(byType)}});
    const QString withoutLibraries = makeSet(false, false, false);
    home.session.closeAll();
    const QMap<QString, QByteArray> before = filesOf(home.data("sharedfiles"));
    store::use(home.session, home.places);

    Options merging;
    merging.shared = true;
    EXPECT_EQ(retrieve(withoutLibraries, merging), Retrieval::Retrieved);
    home.session.closeAll();
    for (const char *f : {"category.dbf", "template.dbf", "template.fpt", "glossarylib.dbf", "makerlib.dbf"})
        EXPECT_EQ(filesOf(home.data("sharedfiles")).value(f), before.value(f)) << f << ": no merge ran";
    store::use(home.session, home.places);

    EXPECT_EQ(retrieve(zip), Retrieval::Retrieved);
    home.session.closeAll();
    EXPECT_EQ(filesOf(home.data("sharedfiles")).value("category.dbf"), before.value("category.dbf"))
        << "not asked: nothing merged";
    store::use(home.session, home.places);
    home.messages.clear();
    EXPECT_EQ(retrieve(zip, merging), Retrieval::Retrieved);
    const QStringList said = shownTexts();
    const qsizetype description = said.indexOf("Added 1 new document from the transfer set to the document library....");
    const qsizetype typed = said.indexOf("Added 1 new documents transfer set to the document library....");
    EXPECT_GE(description, 0);
    EXPECT_GT(typed, description) << "by description first, then by type and description";
    EXPECT_TRUE(said.contains("Added 1 new categories from the transfer set to the category list...."));
    home.session.closeAll();
    bool clocks = false;
    for (const QString &row : rowsOf(home.data("sharedfiles/category.dbf")))
        clocks = clocks || row.contains("category=Zebra clocks;");
    EXPECT_TRUE(clocks);
}

// A second data folder, laid down as a first run does, for the set to travel to.
class TwoInstallations : public TransferSets {
protected:
    QString a() const { return home.path("A/"); }
    QString b() const { return home.path("B/"); }
    void switchTo(const QString &datafolder)
    {
        home.session.closeAll();
        home.session.setDatafolder(datafolder);
        home.session.global = "sample";
        store::atest(home.session, home.places);
        store::use(home.session, home.places);
    }
};

TEST_F(TwoInstallations, ARoundTripBringsTheAppraisalItsPicturesAndLibrariesAcross)
{
    switchTo(a());
    addAppraisal("Estate", "The Smith estate");
    home.session.global = "Estate";
    reopen();
    write(home.path("A pics/vase.jpg"), "a vase");
    write(home.path("A pics/clock.png"), "a clock");
    write(home.path("A pics/room.jpg"), "the room");
    write(home.path("A makers/tiffany.gif"), "a maker");
    home.session.area("preferences").replace("img_loc", home.path("A pics"));
    home.session.area("company").replace("m_img_loc", home.path("A makers"));
    Table &objects = home.session.area("object").table();
    objects.append({{"id", 1}, {"serialno", 1}, {"descriptio", "A vase"}, {"image1", home.path("A pics/vase.jpg")},
                    {"image2", "c:\\elsewhere\\notcarried.jpg"}});
    objects.append({{"id", 2}, {"serialno", 2}, {"descriptio", "A clock"}, {"image1", home.path("A pics/clock.png")}});
    home.session.area("comparable").append({{"serialno", 2}, {"name", "Auction"}, {"image", home.path("A pics/clock.png")}});
    home.session.area("appraisalimages").append({{"image_loc", home.path("A pics/room.jpg")}, {"caption", "The room"}});
    home.session.area("makerlib").append({{"term", "Tiffany"}, {"image", home.path("A makers/tiffany.gif")}});
    home.session.area("category").append({{"category", "Zebra clocks"}, {"show", true}});
    const QString zip = makeSet(true, true, true);
    ASSERT_FALSE(zip.isEmpty());

    switchTo(b());
    // A different picture of the same name already lies in the chosen folder.
    write(home.path("B pics/vase.jpg"), "B's own vase");
    Options o;
    o.shared = true;
    o.pictures = home.path("B pics");
    o.artist = home.path("B makers");
    EXPECT_EQ(retrieve(zip, o), Retrieval::Retrieved);
    EXPECT_EQ(home.session.global, "Estate");
    EXPECT_EQ(home.session.title(), "Tavrell Ostrand Edition-The current active appraisal is Estate");
    EXPECT_EQ(home.session.area("company").text("lastdb").trimmed(), "Estate");
    EXPECT_EQ(home.session.area("preferences").text("img_loc"),
              QDir::toNativeSeparators(home.path("B pics")) + QDir::separator());
    EXPECT_EQ(home.session.area("company").text("m_img_loc"),
              QDir::toNativeSeparators(home.path("B makers")) + QDir::separator());
    home.session.closeAll();

    const QStringList links = {"image1", "image2", "image3", "image4", "image5", "image6", "image", "image_loc",
                               "pict", "artist", "img_loc"};
    for (const SetTable &t : setTables()) {
        const QString table = QString(t.table) + ".dbf";
        if (QFileInfo::exists(a() + "Estate/" + table)) {
            EXPECT_EQ(rowsOf(b() + "Estate/" + table, links), rowsOf(a() + "Estate/" + table, links)) << t.table;
        }
    }
    const QString objectsB = b() + "Estate/object.dbf";
    EXPECT_EQ(testsupport::readAll(valueOf(objectsB, "image1", 1).toString()), "a vase");
    EXPECT_EQ(valueOf(objectsB, "image1", 1).toString(), QDir::toNativeSeparators(home.path("B pics/vase-2.jpg")))
        << "B's own vase is not overwritten";
    EXPECT_EQ(testsupport::readAll(home.path("B pics/vase.jpg")), "B's own vase");
    EXPECT_EQ(valueOf(objectsB, "image2", 1).toString(), "c:\\elsewhere\\notcarried.jpg") << "not carried: as stored";
    EXPECT_EQ(testsupport::readAll(valueOf(objectsB, "image1", 2).toString()), "a clock");
    EXPECT_EQ(testsupport::readAll(valueOf(b() + "Estate/comparable.dbf", "image").toString()), "a clock");
    EXPECT_EQ(testsupport::readAll(valueOf(b() + "Estate/appraisalimages.dbf", "image_loc").toString()), "the room");
    EXPECT_TRUE(QFileInfo::exists(b() + "Estate/transfer.dbf")) << "the manifest is kept with the appraisal";
    bool clocks = false, tiffany = false;
    for (const QString &row : rowsOf(b() + "sharedfiles/category.dbf"))
        clocks = clocks || row.contains("category=Zebra clocks;");
    for (const QString &row : rowsOf(b() + "sharedfiles/makerlib.dbf"))
        tiffany = tiffany || (row.contains("term=Tiffany;") && row.endsWith(";image="));
    EXPECT_TRUE(clocks);
    EXPECT_TRUE(tiffany) << "a maker taken over has no picture";
    EXPECT_EQ(testsupport::readAll(home.path("B makers/tiffany.gif")), "a maker");
    EXPECT_EQ(entriesOf(b() + "transfer"), QStringList()) << "the unpacked set is gone";
    EXPECT_EQ(entriesOf(b() + "temprestore"), QStringList());

    // Again over it: the catalogue row as B keeps it.
    {
        auto db = Table::open(b() + "sharedfiles/database.dbf", OpenMode::Exclusive);
        for (uint32_t r = 1; r <= db->recordCount(); ++r)
            if (db->value(r, "database").toString().trimmed() == "Estate") {
                db->setValue(r, "descript", Value("described on B"));
                db->setValue(r, "show", false);
            }
    }
    store::use(home.session, home.places);
    Options again = o;
    again.shared = false;
    EXPECT_EQ(retrieve(zip, again), Retrieval::Retrieved);
    int rows = 0;
    for (const store::CatalogueRow &row : catalogue())
        if (row.name == "Estate") {
            ++rows;
            EXPECT_EQ(row.descript.trimmed(), "described on B");
            EXPECT_FALSE(row.show);
        }
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(valueOf(objectsB, "image1", 1).toString(), QDir::toNativeSeparators(home.path("B pics/vase-2.jpg")))
        << "the very same picture is not placed twice";
}

TEST_F(TransferSets, ACancelledPictureFolderCopiesAndLinksNothing)
{
    write(pics() + "/a.jpg", "picture a");
    home.session.area("object").goTop();
    home.session.area("object").replace("image1", pics() + "/a.jpg");
    const QString zip = makeSet(false, true, false);
    const QString imgLoc = home.session.area("preferences").text("img_loc");
    for (bool chosen : {false, true}) {
        Options o;
        if (chosen) {
            o.pictures = home.path("chosen");
            o.confirm = false;
        }
        home.messages.clear();
        EXPECT_EQ(retrieve(zip, o), Retrieval::Retrieved);
        EXPECT_TRUE(shownTexts().contains("Picture retrieval was cancelled. Transfer set retrieval will continue."));
        home.session.area("object").goTop();
        EXPECT_EQ(home.session.area("object").text("image1"), pics() + "/a.jpg");
        EXPECT_EQ(home.session.area("preferences").text("img_loc"), imgLoc) << "a cancelled folder is not kept";
        EXPECT_FALSE(QFileInfo::exists(home.path("chosen/a.jpg")));
    }
}

} // namespace
