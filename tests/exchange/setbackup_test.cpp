// Backup sets: names, what a set holds, the log, sets that must not be
// written, and restores that are whole or leave everything as it was.

#include "exchangehome.h"
#include "zipbytes.h"

#include "exchange/setbackup.h"
#include "exchange/setrestore.h"
#include "platform/dbf/table.h"
#include "platform/zip/zip.h"
#include "store/opening.h"
#include "store/reindex.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <zip.h>

using namespace exchange;
using exchangetest::entriesOf;
using exchangetest::filesOf;
using exchangetest::write;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

TEST(SetNames, YearMonthDayHourMinuteWithoutLeadingZeros)
{
    EXPECT_EQ(backupZipName(QDateTime(QDate(2024, 3, 5), QTime(9, 7)), "Estate"),
              "2024-3-5-9-7-Estateappraisalbackup.zip");
    EXPECT_EQ(backupZipName(QDateTime(QDate(2024, 1, 1), QTime(14, 5)), "Estate"),
              "2024-1-1-14-5-Estateappraisalbackup.zip");
    EXPECT_EQ(allBackupZipName(QDateTime(QDate(2024, 3, 7), QTime(14, 5))), "2024-3-7-14-5-allappraisalbackup.zip");
}

class SetBackups : public ::testing::Test, public testsupport::CatalogueHome {
protected:
    void SetUp() override
    {
        clock.set(QDateTime(QDate(2024, 3, 5), QTime(9, 7)));
        store::reindexcurrentappraisal(home.session);
        store::use(home.session, home.places);
        QDir().mkpath(disk());
        write(home.path("pics/a/x.jpg"), "picture from a");
        write(home.path("pics/b/x.jpg"), "picture from b, another one");
        Table &objects = home.session.area("object").table();
        objects.zap();
        objects.append({{"id", 1}, {"serialno", 1}, {"image1", home.path("pics/a/x.jpg")}});
        objects.append({{"id", 2}, {"serialno", 2}, {"image1", home.path("pics/b/x.jpg")},
                        {"image2", home.path("pics/gone.jpg")}});
        home.messages.clear();
    }
    QString disk() const { return home.path("disk"); }
    QString backUp(bool images)
    {
        QString zip, staging;
        {
            BackupAppraisal b(home.session, home.places);
            staging = b.stagingFolder();
            b.includeImages = images;
            b.chooseLocation(disk());
            if (images)
                home.messages.answer(common::Answer::No); // the report of the missing picture
            zip = b.backup();
            lastLog = b.log();
        }
        EXPECT_FALSE(QFileInfo::exists(staging)) << "no staging left once the window closes";
        return zip;
    }
    std::vector<LogRow> lastLog;
    QStringList shown() const { return testsupport::texts(home.messages); }
};

TEST_F(SetBackups, ASetHoldsTheTablesAndEachPictureOnceUnderItsOwnEntry)
{
    const QString zip = backUp(true);
    EXPECT_EQ(QFileInfo(zip).fileName(), "2024-3-5-9-7-sampleappraisalbackup.zip");
    EXPECT_EQ(QFileInfo(backUp(true)).fileName(), "2024-3-5-9-7-sampleappraisalbackup-2.zip")
        << "a second set in one minute";
    EXPECT_TRUE(shown().contains("Backup Completed...!"));
    EXPECT_EQ(home.session.area("preferences").value("bu_date").toDate().toQDate(), QDate(2024, 3, 5));

    const std::vector<platform::zip::Unpacked> back = platform::zip::unpack(zip, home.path("look"));
    QStringList pictures;
    for (const platform::zip::Unpacked &u : back)
        if (u.name.startsWith("transfer_pictures/"))
            pictures << u.name + "=" + u.comment;
    pictures.sort();
    EXPECT_EQ(pictures, QStringList({"transfer_pictures/x-2.jpg=" + home.path("pics/b/x.jpg"),
                                     "transfer_pictures/x.jpg=" + home.path("pics/a/x.jpg")}))
        << "two pictures of one name both travel";
    EXPECT_TRUE(QFileInfo::exists(home.path("look/backup.dbf")));
    EXPECT_TRUE(QFileInfo::exists(home.path("look/object.dbf")));

    // The log: an empty slot, a file copied, a file missing, and the question.
    auto has = [&](const QString &id, const QString &msg, bool success) {
        for (const LogRow &r : lastLog)
            if (r.id == id && r.msg == msg && r.success == success)
                return true;
        return false;
    };
    EXPECT_TRUE(has("1", "Image2 field empty", true));
    EXPECT_TRUE(has("1", home.path("pics/a/x.jpg"), true));
    EXPECT_TRUE(has("2", "gone.jpg File Name Only b4 checking exist or copying", true));
    EXPECT_TRUE(has("2", "Image 2 not empty but file not found", false));
    EXPECT_TRUE(shown().contains("Some items were not backed up.  Do you want to view a report of backup?"));
}

TEST_F(SetBackups, WithoutImagesNoObjectPicturesTravelAndNothingIsRelinked)
{
    const QString zip = backUp(false);
    const std::vector<platform::zip::Unpacked> back = platform::zip::unpack(zip, home.path("look"));
    const QMap<QString, QByteArray> before = filesOf(home.path("look"));
    for (const platform::zip::Unpacked &u : back)
        EXPECT_FALSE(u.name.startsWith("transfer_pictures")) << u.name.toStdString();
    auto manifest = Table::open(home.path("look/backup.dbf"), OpenMode::ReadOnly);
    EXPECT_FALSE(manifest->value(1, "inc_pict").toBool());

    RestoreSet r(home.session, home.places);
    r.zip = zip;
    home.messages.answer(common::Answer::Yes);
    EXPECT_EQ(r.restore(), SetRestore::Restored);
    home.session.closeAll();
    const QMap<QString, QByteArray> after = filesOf(home.data("sample"));
    for (const char *t : {"object.dbf", "object.fpt", "customer.dbf", "customer.fpt", "comparable.dbf", "labels.dbf"})
        EXPECT_EQ(after.value(t), before.value(t)) << t << ": the table files byte-identical";
    auto restored = Table::open(home.data("sample/preferences.dbf"), OpenMode::ReadOnly);
    auto backedUp = Table::open(home.path("look/preferences.dbf"), OpenMode::ReadOnly);
    for (int f = 0; f < backedUp->structure().count(); ++f)
        EXPECT_EQ(restored->value(1, f).toString(), backedUp->value(1, f).toString())
            << backedUp->structure().field(f).name;
}

TEST_F(SetBackups, ARoundTripBringsEachPictureBackToItsOwnObject)
{
    const QString zip = backUp(true);
    home.session.closeAll();
    write(home.data("sample/object.dbf"), "garbage over the objects");
    QFile::remove(home.data("sample/object.fpt"));
    QFile::remove(home.path("pics/a/x.jpg"));

    RestoreSet r(home.session, home.places);
    r.zip = zip;
    r.pickPictureFolder = [&] { return home.path("restored pictures"); };
    home.messages.answer(common::Answer::Yes); // restore?
    home.messages.answer(common::Answer::Ok);  // the picture folder
    EXPECT_EQ(r.restore(), SetRestore::Restored);
    EXPECT_EQ(home.session.global, "sample");
    EXPECT_EQ(home.session.title(), "Tavrell Ostrand Edition-The current active appraisal is sample");
    Table &objects = home.session.area("object").table();
    ASSERT_EQ(objects.recordCount(), 2u);
    const QString first = objects.value(1, "image1").toString();
    const QString second = objects.value(2, "image1").toString();
    EXPECT_EQ(testsupport::readAll(first), "picture from a");
    EXPECT_EQ(testsupport::readAll(second), "picture from b, another one");
    EXPECT_TRUE(first.startsWith(home.path("restored pictures")));
    EXPECT_EQ(home.session.area("preferences").text("img_loc").trimmed(),
              QDir::toNativeSeparators(home.path("restored pictures")) + QDir::separator());
    EXPECT_EQ(home.session.area("company").text("lastdb").trimmed(), "sample");
    EXPECT_TRUE(entriesOf(home.data("temprestore")).isEmpty());
}

TEST_F(SetBackups, NoSetIsWrittenWhenItCannotBeWhole)
{
    struct Case {
        const char *what;
        std::function<void()> arrange;
        const char *title;
    } cases[] = {
        {"the disk was taken out", [&] { QDir(disk()).removeRecursively(); }, "Folder not found"},
        {"the zip cannot be written", [] {}, "Backup failed"},
    };
    for (const Case &c : cases) {
        QDir().mkpath(disk());
        home.messages.clear();
        BackupAppraisal b(home.session, home.places);
        b.chooseLocation(disk());
        c.arrange();
        exchangetest::FailingRenames failing([](const QString &from, const QString &) { return from.endsWith(".part"); });
        home.messages.answer(common::Answer::No);
        EXPECT_TRUE(b.backup().isEmpty()) << c.what;
        EXPECT_FALSE(shown().contains("Backup Completed...!")) << c.what;
        EXPECT_EQ(home.messages.shown().back().title, c.title) << c.what;
        EXPECT_TRUE(entriesOf(disk()).isEmpty()) << c.what << ": no zip and no part";
        EXPECT_TRUE(home.session.isOpen("object")) << c.what << ": still running, tables open";
    }
    EXPECT_TRUE(entriesOf(home.data("tempbackup")).size() <= 1) << "only the open window's staging";

    // A folder gone before it is chosen is named as gone, not as a full disk.
    QDir(disk()).removeRecursively();
    home.messages.clear();
    {
        BackupAppraisal b(home.session, home.places);
        b.chooseLocation(disk());
        EXPECT_EQ(b.location(), backupLocationPrompt());
        ASSERT_FALSE(home.messages.shown().empty());
        EXPECT_EQ(home.messages.shown().back().title, "Folder not found");
        EXPECT_TRUE(home.messages.shown().back().text.contains(QDir::toNativeSeparators(disk())));
    }

    QDir().mkpath(disk());
    testsupport::setMultiUser(home, true);
    store::reopen(home.session, home.places, false);
    exchangetest::TableHolder other(home.data("sample/object.dbf"));
    ASSERT_TRUE(other.holding());
    home.messages.clear();
    BackupAppraisal b(home.session, home.places);
    b.chooseLocation(disk());
    EXPECT_TRUE(b.backup().isEmpty());
    EXPECT_EQ(home.messages.shown().back().title, "Appraisal is open");
    EXPECT_TRUE(entriesOf(disk()).isEmpty()) << "no empty set";
    EXPECT_FALSE(home.session.area("preferences").value("bu_date").toDate().toQDate().isValid()) << "bu_date stays";
}

// A set made by hand: a manifest naming `name`, and the sample's objects.
QString handMadeSet(testsupport::ScratchHome &home, const QString &name, const QString &zip)
{
    const QString staging = home.path("handmade-" + QFileInfo(zip).baseName());
    QDir().mkpath(staging);
    {
        auto m = Table::create(staging + "/backup.dbf",
                               {platform::dbf::FieldDef::date("date"), platform::dbf::FieldDef::character("appraisal", 30),
                                platform::dbf::FieldDef::character("desc", 40), platform::dbf::FieldDef::memo("pict")});
        m->append({{"appraisal", name}, {"desc", "by hand"}});
    }
    for (const char *f : {"object.dbf", "object.fpt"})
        QFile::copy(home.data(QString("sample/") + f), staging + '/' + f);
    platform::zip::write(zip, platform::zip::folderEntries(staging));
    return zip;
}

TEST_F(SetBackups, ASetNamingNoAppraisalFolderIsNotValid)
{
    home.session.closeAll();
    const QMap<QString, QByteArray> sharedBefore = filesOf(home.data("sharedfiles"));
    store::use(home.session, home.places);
    int n = 0;
    for (const char *name : {"..", "sharedfiles", "", "a/b"}) {
        RestoreSet r(home.session, home.places);
        r.zip = handMadeSet(home, name, home.path(QString("bad%1.zip").arg(++n)));
        home.messages.clear();
        EXPECT_EQ(r.restore(), SetRestore::NotValid) << name;
        EXPECT_EQ(shown().back(), "This is not a valid backup file.  Please select another backup.") << name;
    }
    RestoreSet hostile(home.session, home.places);
    hostile.zip = home.path("hostile.zip");
    write(home.path("x.dbf"), "x");
    platform::zip::write(hostile.zip, {{home.path("x.dbf"), "backup.dbf", {}}, {home.path("x.dbf"), "../x.dbf", {}}});
    EXPECT_EQ(hostile.restore(), SetRestore::NotValid);
    EXPECT_FALSE(QFileInfo::exists(home.data("temprestore/x.dbf")));
    home.session.closeAll();
    EXPECT_EQ(filesOf(home.data("sharedfiles")).value("database.dbf"), sharedBefore.value("database.dbf"));
}

TEST_F(SetBackups, ASetPackedAgainWithACompressionThatCannotBeReadIsSaidSoBeforeUnpacking)
{
    const QString zip = backUp(false);
    ASSERT_FALSE(zip.isEmpty());
    home.session.closeAll();
    const QMap<QString, QByteArray> before = exchangetest::treeOf(home.data(""));
    store::use(home.session, home.places);
    struct Case {
        quint16 method;
        const char *said;
    } cases[] = {
        {9, "The zip file uses Deflate64 compression, which this program cannot read, so the backup was not "
            "unpacked.  Nothing was changed."},
        {14, "The zip file uses LZMA compression, which this program cannot read, so the backup was not unpacked.  "
             "Nothing was changed."},
    };
    for (const Case &c : cases) {
        if (zip_compression_method_supported(c.method, 0))
            continue; // this libzip unpacks it
        const QString packed = home.path(QString("packed-%1.zip").arg(c.method));
        ASSERT_TRUE(QFile::copy(zip, packed));
        ziptest::markCompression(packed, c.method);
        RestoreSet r(home.session, home.places);
        r.zip = packed;
        home.messages.clear();
        EXPECT_EQ(r.restore(), SetRestore::NotValid) << c.method;
        ASSERT_FALSE(home.messages.shown().empty());
        EXPECT_EQ(home.messages.shown().back().title, "Compression Not Supported") << c.method;
        EXPECT_TRUE(shown().back().startsWith(c.said)) << shown().back().toStdString();
        EXPECT_FALSE(shown().contains("Transfer Set File Unzipped......")) << c.method;
        EXPECT_TRUE(home.session.isOpen("object")) << c.method << ": the tables open again";
        home.session.closeAll();
        EXPECT_EQ(exchangetest::treeOf(home.data("")), before) << c.method << ": the data folder as it was";
        store::use(home.session, home.places);
    }
}

TEST_F(SetBackups, EstateOverESTATEReusesItsRowAndAFailureChangesNothing)
{
    addAppraisal("ESTATE", "the old one");
    const QString zip = handMadeSet(home, "Estate", home.path("estate.zip"));
    {
        RestoreSet r(home.session, home.places);
        r.zip = zip;
        home.messages.answer(common::Answer::Yes);
        EXPECT_EQ(r.restore(), SetRestore::Restored);
    }
    int rows = 0;
    for (const store::CatalogueRow &row : catalogue())
        rows += row.name.compare("estate", Qt::CaseInsensitive) == 0;
    EXPECT_EQ(rows, 1) << "the row is reused, never doubled";

    // A restore that fails at the objects: for a new name no row and no folder.
    const QString fresh = handMadeSet(home, "Fresh", home.path("fresh.zip"));
    store::reopen(home.session, home.places, false);
    {
        RestoreSet r(home.session, home.places);
        r.zip = fresh;
        home.messages.answer(common::Answer::Yes);
        exchangetest::FailingRenames failing(
            [](const QString &from, const QString &to) { return from.contains("temprestore") && to.endsWith("/object.dbf"); });
        EXPECT_EQ(r.restore(), SetRestore::Failed);
    }
    EXPECT_FALSE(QFileInfo::exists(home.data("Fresh")));
    for (const store::CatalogueRow &row : catalogue())
        EXPECT_NE(row.name, "Fresh");
}

TEST_F(SetBackups, AllAppraisalsLogWhatTheyCouldNotTake)
{
    addAppraisal("Smith");
    QDir().mkpath(home.data("Empty"));
    home.session.closeAll();
    {
        auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Exclusive);
        db->append({{"database", "Gone"}});
        db->append({{"database", "Empty"}});
        db->append({{"database", "Old"}});
        db->deleteRow(db->recordCount());
    }
    store::reopen(home.session, home.places, false);
    write(home.data("tempbackupall/STALE1/left.dbf"), "left behind");
    QString zip;
    std::vector<LogRow> log;
    {
        BackupAll b(home.session, home.places);
        EXPECT_FALSE(QFileInfo::exists(home.data("tempbackupall/STALE1"))) << "stale staging goes";
        b.chooseLocation(disk());
        home.messages.answer(common::Answer::No);
        zip = b.backup();
        log = b.log();
    }
    EXPECT_TRUE(entriesOf(home.data("tempbackupall")).isEmpty()) << "no staging left";
    EXPECT_EQ(QFileInfo(zip).fileName(), "2024-3-5-9-7-allappraisalbackup.zip");
    QStringList failed;
    for (const LogRow &r : log)
        if (!r.success)
            failed << r.msg;
    EXPECT_EQ(failed, QStringList({"GONE folder not found", "EMPTY appraisal files were locked. Not backed up."}));
    const std::vector<platform::zip::Unpacked> back = platform::zip::unpack(zip, home.path("look"));
    EXPECT_TRUE(QFileInfo::exists(home.path("look/backupall.dbf")));
    EXPECT_TRUE(QFileInfo::exists(home.path("look/company.dbf"))) << "the shared files at the top";
    EXPECT_TRUE(QFileInfo::exists(home.path("look/SMITH/object.dbf")));
    EXPECT_TRUE(QFileInfo(home.path("look/EMPTY")).isDir());
    EXPECT_FALSE(QFileInfo::exists(home.path("look/OLD")));
    EXPECT_TRUE(shown().contains("Backup Complete...!"));
}

} // namespace
