#include "appraisals.h"

#include "common/errors.h"
#include "store/catalogue.h"
#include "store/opening.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace store;
using platform::dbf::DateTime;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using testsupport::CatalogueHome;

namespace {

const QString kReserved = "Appraisal name Sample is reserved for the sample appraisal";
const QString kExists = "Appraisal already exists, try another name...";
const QString kMustHaveName = "Appraisal must have a name, try again...";
const QString kControl = "An appraisal name cannot hold tabs, line breaks or other control characters, try another name...";

QStringList tableFiles(const QString &folder)
{
    QStringList names = QDir(folder).entryList({"*.dbf"}, QDir::Files);
    names.sort();
    return names;
}

DateTime at(int day, int hour = 9)
{
    return DateTime::fromQDateTime(QDateTime(QDate(2024, 1, day), QTime(hour, 0)));
}

const CatalogueRow *findRow(const std::vector<CatalogueRow> &rows, const QString &name)
{
    for (const CatalogueRow &r : rows)
        if (r.name.compare(name, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

TEST(ShortNames, TheRulesCleanAndRefuseAsTheDialogsExpect)
{
    testsupport::ScratchHome home;
    home.firstRun();
    QDir().mkpath(home.data("Orphan"));
    const QStringList catalogue = {"SAMPLE", "Smith", "Smithson"};
    struct Case {
        const char *typed;
        const char *name;    // accepted name, "" when none
        QString refusal;     // "" when none
        const char *guards;
    } cases[] = {
        {"My Sale: 2024/05", "MySale202405", {}, "blanks, colon and slash are removed"},
        {"a<b>c\"d\\e|f?g*h'i", "abcdefghi", {}, "every removed character goes wherever it stands"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", {}, "at most 30 characters"},
        {"SAMPLE", "", kReserved, "the sample's name is reserved"},
        {"sample", "", kReserved, "in any letter case"},
        {"Sam ple", "", kReserved, "also once the blank is gone"},
        {"smith", "", kExists, "a catalogued name in another letter case"},
        {"Smith", "", kExists, "a catalogued name"},
        {"Smiths", "Smiths", {}, "a name that only begins like a catalogued one"},
        {"Smith2", "Smith2", {}, "a catalogued name is compared whole"},
        {".", "", "An appraisal name cannot be only dots, try another name...", "the folder itself"},
        {"..", "", "An appraisal name cannot be only dots, try another name...", "the folder above"},
        {"default", "", "The name default belongs to one of Tavrell's own folders, try another name...",
         "the template folder, whose tables create() would take for an appraisal"},
        {"SharedFiles", "", "The name SharedFiles belongs to one of Tavrell's own folders, try another name...",
         "the shared tables' folder, in any case"},
        {"tempbackupall", "", "The name tempbackupall belongs to one of Tavrell's own folders, try another name...",
         "a working folder of the backups"},
        {"Archive2019", "Archive2019", {}, "a name that only begins like a tree folder"},
        {"orphan", "", "A folder named orphan is already in the data folder, try another name...",
         "a folder that exists without a catalogue row is never emptied"},
        {"", "", {}, "nothing typed: no refusal, and nothing to create"},
        {"  ::  ", "", {}, "nothing left once the rules ran"},
        {"My\tSale", "", kControl, "a tab"},
        {"My\nSale", "", kControl, "a line break"},
        {"My\rSale", "", kControl, "a carriage return"},
        {"My\x01Sale", "", kControl, "any other control character"},
        {"Jones\n", "Jones", {}, "a line break at the end is trimmed off with the blanks"},
        {"Smith.", "", "An appraisal name cannot end with a dot, try another name...",
         "Windows drops a trailing dot, so the folder would be another name's"},
        {"Smith.Jr", "Smith.Jr", {}, "a dot inside a name"},
        {"\xc5\x8csaka", "", "The name \xc5\x8csaka holds a character the appraisal tables cannot store, try another name...",
         "a character outside Windows-1252, refused before anything is made"},
        {"Caf\xc3\xa9\xe2\x82\xac", "Caf\xc3\xa9\xe2\x82\xac", {}, "accents and the euro sign are Windows-1252"},
        {"con", "", "The name con is kept by Windows for a device, try another name...", "a device name"},
        {"NUL", "", "The name NUL is kept by Windows for a device, try another name...", "in any letter case"},
        {"Com1", "", "The name Com1 is kept by Windows for a device, try another name...", "a numbered port"},
        {"lpt9.old", "", "The name lpt9.old is kept by Windows for a device, try another name...",
         "with an extension too"},
        {"console", "console", {}, "a name that only begins like a device"},
    };
    for (const Case &c : cases) {
        const NameCheck check = checkNewShortName(home.session.datafolder(), c.typed, catalogue);
        EXPECT_EQ(check.name, QString(c.name)) << c.guards;
        EXPECT_EQ(check.refusal, c.refusal) << c.guards;
    }
}

TEST(ShortNames, StoredNamesMustNameAFolderOfTheirOwn)
{
    testsupport::ScratchHome home;
    home.firstRun();
    struct Case {
        const char *name;
        bool allowed;
        const char *guards;
    } cases[] = {
        {"Smith", true, "an ordinary appraisal"},
        {"SAMPLE", true, "the sample's folder is the sample appraisal's"},
        {"", false, "an empty name would be the data folder itself"},
        {"..", false, "the folder above the data folder"},
        {"sharedfiles", false, "the shared tables"},
        {"Default", false, "the template folder"},
        {"My Sale", false, "a name the rules would have changed"},
        {"a/b", false, "a path"},
        {"a\tb", false, "a control character"},
        {"Smith.", false, "a trailing dot"},
        {"aux", false, "a device name"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(refusalForExistingFolder(home.session.datafolder(), c.name).isEmpty(), c.allowed) << c.guards;
}

TEST(ShortNames, ADeletedFolderIsNamedForTheDayWithoutLeadingZeros)
{
    EXPECT_EQ(deletedFolderName("Smith", QDate(2024, 3, 7)), "Smith-Deleted Appraisal Folder-3-7-2024");
    EXPECT_EQ(deletedFolderName("Jones", QDate(2023, 12, 25)), "Jones-Deleted Appraisal Folder-12-25-2023");
}

TEST(RecentList, FiveLatestFirstWithTiesAndNeverOpenedLast)
{
    auto rows = [](std::vector<std::pair<const char *, DateTime>> spec) {
        std::vector<CatalogueRow> out;
        for (auto &[name, when] : spec) {
            CatalogueRow r;
            r.name = name;
            r.lastopen = when;
            out.push_back(r);
        }
        return out;
    };
    auto names = [](const std::vector<CatalogueRow> &rs) {
        QStringList out;
        for (const CatalogueRow &r : rs)
            out << r.name;
        return out;
    };
    struct Case {
        std::vector<CatalogueRow> rows;
        QStringList expected;
        const char *guards;
    } cases[] = {
        {rows({{"A", at(1)}, {"B", at(2)}, {"C", at(3)}, {"D", at(4)}, {"E", at(5)}, {"F", at(6)}, {"G", at(7)}}),
         {"G", "F", "E", "D", "C"},
         "the five latest, latest first"},
        {rows({{"A", at(1)}, {"B", at(3)}, {"C", at(3)}, {"D", at(4)}, {"E", at(5)}, {"F", at(6)}, {"G", at(3)}}),
         {"F", "E", "D", "B", "C", "G"},
         "rows tied with the fifth are listed too, in name order"},
        {rows({{"A", {}}, {"B", {}}, {"C", {}}, {"D", {}}, {"E", {}}, {"F", {}}}),
         {"A", "B", "C", "D", "E", "F"},
         "nothing ever opened: every row"},
        {rows({{"A", {}}, {"B", at(2)}, {"C", {}}}), {"B", "A", "C"}, "rows never opened come last"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(names(mostRecent(c.rows)), c.expected) << c.guards;
}

class Catalogue : public ::testing::Test, public CatalogueHome {};

TEST_F(Catalogue, OpeningAnotherAppraisalStampsItAndRecordsIt)
{
    addAppraisal("Smith", "Smith estate");
    addAppraisal("Hidden", "not listed", false);
    {
        OpenAppraisal dialog(home.session, home.places);
        QStringList listed;
        for (const CatalogueRow &r : dialog.shown())
            listed << r.name;
        EXPECT_EQ(listed, QStringList({"SAMPLE", "Smith"})) << "shown rows only, by name";
        EXPECT_EQ(dialog.recent().size(), 2u) << "nothing opened yet: every shown row";
        dialog.choose("Smith");
        dialog.open();
    }
    EXPECT_EQ(home.session.global, "Smith");
    EXPECT_EQ(home.session.title(), "Tavrell Ostrand Edition-The current active appraisal is Smith");
    EXPECT_EQ(home.session.var("_catlabel").toString(), "Categories");
    EXPECT_EQ(home.session.var("_scatlabel").toString(), "Subcategories");
    EXPECT_TRUE(QFileInfo(home.session.area("customer").table().path()).path().endsWith("/Smith"));
    EXPECT_EQ(shown(), QStringList({"Checking appraisal integrity......", "Finished checking appraisal integrity......",
                                    "Opening Smith appraisal, one moment please..."}));
    home.session.closeAll();
    {
        auto company = Table::open(home.data("sharedfiles/company.dbf"), OpenMode::ReadOnly);
        EXPECT_EQ(company->value(1, "lastdb").toString().trimmed(), "Smith");
    }
    const auto rows = catalogue();
    EXPECT_EQ(findRow(rows, "Smith")->lastopen, DateTime::fromQDateTime(clock.now()));
    EXPECT_TRUE(findRow(rows, "SAMPLE")->lastopen.empty());
}

TEST_F(Catalogue, CancellingTheOpenDialogReopensThePreviousAppraisalAndWritesNothing)
{
    addAppraisal("Smith");
    {
        OpenAppraisal dialog(home.session, home.places);
        dialog.choose("Smith");
        dialog.cancel();
    }
    EXPECT_EQ(home.session.global, "sample");
    EXPECT_TRUE(QFileInfo(home.session.area("object").table().path()).path().endsWith("/sample"));
    for (const CatalogueRow &r : catalogue())
        EXPECT_TRUE(r.lastopen.empty()) << r.name.toStdString();
}

TEST_F(Catalogue, APickAfterTheDialogEndedOrOfTheOpenAppraisalRenamesNothing)
{
    addAppraisal("Smith");
    {
        OpenAppraisal dialog(home.session, home.places);
        dialog.choose("SAMPLE");
        EXPECT_EQ(home.session.global, "sample") << "the open appraisal keeps the spelling it was opened under";
        dialog.choose("Smith");
        dialog.cancel();
        dialog.choose("Smith"); // the drop-down losing the focus as the dialog closes
    }
    EXPECT_EQ(home.session.global, "sample");
    EXPECT_TRUE(QFileInfo(home.session.area("object").table().path()).path().endsWith("/sample"));
}

TEST_F(Catalogue, MultiUserOpeningOffersNoRecentListAndRecordsTheAppraiser)
{
    addAppraisal("Smith");
    testsupport::setMultiUser(home, true);
    {
        auto info = Table::open(home.data("sharedfiles/appraiserinfo.dbf"), OpenMode::Exclusive);
        info->append({{"name", "Ann"}});
        info->append({{"name", "Bob"}});
    }
    reopen();
    home.session.setVar("_appraiserid", qlonglong(Table::open(home.data("sharedfiles/appraiserinfo.dbf"),
                                                              OpenMode::Shared)->value(2, "id").toInt()));
    {
        OpenAppraisal dialog(home.session, home.places);
        EXPECT_FALSE(dialog.offersRecent());
        EXPECT_TRUE(dialog.recent().empty());
        dialog.choose("Smith");
        dialog.open();
    }
    EXPECT_FALSE(shown().contains("Checking appraisal integrity......")) << "no integrity check in multi-user mode";
    home.session.closeAll();
    auto info = Table::open(home.data("sharedfiles/appraiserinfo.dbf"), OpenMode::ReadOnly);
    EXPECT_TRUE(info->value(1, "lastdb").toString().trimmed().isEmpty());
    EXPECT_EQ(info->value(2, "lastdb").toString().trimmed(), "Smith");
}

TEST_F(Catalogue, CreateMakesTheFolderTheRowsAndOpensIt)
{
    {
        CreateAppraisal dialog(home.session, home.places);
        EXPECT_EQ(dialog.existingNames(), QStringList({"SAMPLE"}));
        ASSERT_TRUE(dialog.create("My Sale: 2024/05", "Spring sale"));
    }
    EXPECT_EQ(home.session.global, "MySale202405");
    EXPECT_EQ(home.session.var("na").toString(), "MySale202405");
    EXPECT_EQ(home.session.title(), "Tavrell Ostrand Edition-The current active appraisal is MySale202405");
    EXPECT_TRUE(QFileInfo(home.session.area("object").table().path()).path().endsWith("/MySale202405"));
    EXPECT_EQ(shown(), QStringList({"New appraisal MySale202405 created, please wait...",
                                    "Opening the MySale202405 appraisal, please wait...."}));
    home.session.closeAll();

    const QString folder = home.data("MySale202405");
    QStringList expected;
    for (const auto &t : schema::appraisalTables())
        expected << t.name + ".dbf";
    expected.sort();
    EXPECT_EQ(tableFiles(folder), expected) << "the thirteen appraisal tables";
    {
        auto customer = Table::open(folder + "/customer.dbf", OpenMode::ReadOnly);
        ASSERT_EQ(customer->recordCount(), 1u);
        EXPECT_EQ(customer->value(1, "customerid").toString().trimmed(), "MySale202405");
        EXPECT_EQ(customer->value(1, "datestart").toDate().toQDate(), QDate(2024, 3, 7));
        EXPECT_TRUE(customer->value(1, "draftmode").toBool());
        auto prefs = Table::open(folder + "/preferences.dbf", OpenMode::ReadOnly);
        EXPECT_EQ(prefs->value(1, "nextobjno").toInt(), 1);
        EXPECT_EQ(prefs->value(1, "nextserial").toInt(), 1);
        EXPECT_FALSE(prefs->value(1, "show_prof").toBool());
        EXPECT_EQ(Table::open(folder + "/object.dbf", OpenMode::ReadOnly)->recordCount(), 0u);
        auto company = Table::open(home.data("sharedfiles/company.dbf"), OpenMode::ReadOnly);
        EXPECT_EQ(company->value(1, "lastdb").toString().trimmed(), "MySale202405");
    }
    const auto rows = catalogue();
    ASSERT_EQ(rows.size(), 2u);
    const CatalogueRow &made = rows[1];
    EXPECT_EQ(made.name, "MySale202405");
    EXPECT_EQ(made.descript, "Spring sale");
    EXPECT_TRUE(made.show);
    EXPECT_TRUE(made.include);
    EXPECT_FALSE(made.noadd);
    EXPECT_EQ(made.lastopen, DateTime::fromQDateTime(clock.now()));
}

TEST_F(Catalogue, ARefusedNameMakesNothing)
{
    QDir().mkpath(home.data("Keep"));
    {
        auto t = Table::create(home.data("Keep/object.dbf"), schema::require("object").fields);
        t->append({{"descriptio", "A vase"}});
    }
    struct Case {
        const char *typed;
        QStringList messages;
        const char *guards;
    } cases[] = {
        {"", {kMustHaveName}, "an empty name"},
        {"SAMPLE", {kReserved}, "the sample's name"},
        {"sample", {kReserved}, "the sample's name in another case"},
        {"Keep", {"A folder named Keep is already in the data folder, try another name..."},
         "a folder that exists is never emptied"},
        {"..", {"An appraisal name cannot be only dots, try another name..."}, "the folder above"},
        {"\xc5\x8csaka", {"The name \xc5\x8csaka holds a character the appraisal tables cannot store, try another name..."},
         "a name the catalogue cannot store is refused in words of its own, not halfway through by the engine"},
        {"NUL", {"The name NUL is kept by Windows for a device, try another name..."}, "a device name"},
    };
    const QStringList folders = QDir(home.session.datafolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const Case &c : cases) {
        home.messages.clear();
        CreateAppraisal dialog(home.session, home.places);
        EXPECT_FALSE(dialog.create(c.typed, "x")) << c.guards;
        EXPECT_EQ(shown(), c.messages) << c.guards;
        EXPECT_EQ(home.session.global, "sample") << c.guards;
    }
    EXPECT_EQ(catalogue().size(), 1u);
    EXPECT_EQ(QDir(home.session.datafolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), folders)
        << "no folder was made";
    EXPECT_EQ(Table::open(home.data("Keep/object.dbf"), OpenMode::ReadOnly)->recordCount(), 1u);
}

TEST_F(Catalogue, ACreateThatFailsLeavesNoFolderAndNoRow)
{
    {
        CreateAppraisal dialog(home.session, home.places);
        // The catalogue cannot hold this description (Windows-1252): the last step fails.
        EXPECT_THROW(dialog.create("Tanaka", QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac")), common::Error);
    }
    EXPECT_FALSE(QFileInfo::exists(home.data("Tanaka")));
    EXPECT_EQ(home.session.global, "sample");
    EXPECT_TRUE(home.session.isOpen("object")) << "the appraisal that was open is open again";
    EXPECT_EQ(catalogue().size(), 1u);
}

TEST_F(Catalogue, DontCreateKeepsNothingAndReopensTheOpenAppraisal)
{
    {
        CreateAppraisal dialog(home.session, home.places);
        dialog.checkName("Smith");
        dialog.cancel();
    }
    EXPECT_EQ(shown(), QStringList({"Appraisal not created, please wait..."}));
    EXPECT_TRUE(home.session.isOpen("object"));
    EXPECT_FALSE(QFileInfo::exists(home.data("Smith")));
    EXPECT_EQ(catalogue().size(), 1u);
}

TEST_F(Catalogue, DeleteRemovesTheFolderAndItsRowAndOpensTheSample)
{
    addAppraisal("Smith");
    addAppraisal("Jones");
    QDir().mkpath(home.data("Smith/backup/quick1"));
    QFile(home.data("Smith/backup/quick1/object.dbf")).open(QIODevice::WriteOnly);
    QFile(home.data("Smith/backup/note.txt")).open(QIODevice::WriteOnly);
    home.session.global = "Jones";
    reopen();
    {
        DeleteAppraisal dialog(home.session, home.places);
        EXPECT_EQ(dialog.rows().size(), 3u);
        EXPECT_EQ(dialog.remove("SMITH"), DeleteAppraisal::Outcome::Deleted);
    }
    EXPECT_FALSE(QFileInfo::exists(home.data("Smith")));
    EXPECT_EQ(home.session.global, "SAMPLE");
    EXPECT_EQ(home.session.title(), "Tavrell Ostrand Edition-The current active appraisal is SAMPLE");
    EXPECT_TRUE(QFileInfo(home.session.area("object").table().path()).path().endsWith("/sample"));
    EXPECT_EQ(shown(), QStringList({"Appraisal SMITH removed from Tavrell, please wait...",
                                    "Opening the Sample Appraisal...", "Checking appraisal integrity......",
                                    "Finished checking appraisal integrity......"}));
    home.session.closeAll();
    EXPECT_EQ(Table::open(home.data("sharedfiles/company.dbf"), OpenMode::ReadOnly)->value(1, "lastdb").toString().trimmed(),
              "SAMPLE");
    const auto rows = catalogue();
    EXPECT_EQ(findRow(rows, "Smith"), nullptr);
    EXPECT_NE(findRow(rows, "Jones"), nullptr);
    EXPECT_TRUE(QFileInfo::exists(home.data("Jones/object.dbf")));
}

TEST_F(Catalogue, AFolderThatCannotBeEmptiedIsRenamedForTheDay)
{
    addAppraisal("Smith");
    addAppraisal("Jones");
    for (const char *name : {"Smith", "Jones"}) {
        QDir().mkpath(home.data(QString(name) + "/photos"));
        QFile f(home.data(QString(name) + "/photos/vase.jpg"));
        f.open(QIODevice::WriteOnly);
        f.write("picture");
    }
    // Jones was deleted once already today with a folder left behind.
    QDir().mkpath(home.data("Jones-Deleted Appraisal Folder-3-7-2024/old"));
    {
        DeleteAppraisal dialog(home.session, home.places);
        EXPECT_EQ(dialog.remove("Smith"), DeleteAppraisal::Outcome::Deleted);
    }
    EXPECT_FALSE(QFileInfo::exists(home.data("Smith")));
    const QString renamed = home.data("Smith-Deleted Appraisal Folder-3-7-2024");
    EXPECT_EQ(testsupport::readAll(renamed + "/photos/vase.jpg"), "picture") << "the subfolder goes along, whole";
    EXPECT_TRUE(QDir(renamed).entryList({"*.dbf"}, QDir::Files).isEmpty()) << "the tables are gone";
    EXPECT_TRUE(shown().contains("Folder is not empty so we are renaming it..."));

    home.messages.clear();
    {
        DeleteAppraisal dialog(home.session, home.places);
        EXPECT_EQ(dialog.remove("Jones"), DeleteAppraisal::Outcome::Deleted);
    }
    EXPECT_TRUE(QFileInfo::exists(home.data("Jones/photos/vase.jpg"))) << "the rename failed, so the folder keeps its name";
    EXPECT_TRUE(QFileInfo::exists(home.data("Jones-Deleted Appraisal Folder-3-7-2024/old")))
        << "the earlier folder is not replaced";
    EXPECT_FALSE(shown().contains("Folder is not empty so we are renaming it..."));
    const auto rows = catalogue();
    EXPECT_EQ(findRow(rows, "Jones"), nullptr) << "the row goes all the same";
    EXPECT_EQ(findRow(rows, "Smith"), nullptr);
}

TEST_F(Catalogue, DeleteRefusesWhatMustStay)
{
    addAppraisal("Smith");
    addAppraisal("Jones");
    home.session.closeAll();
    {
        auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Exclusive);
        db->append({{"database", "sharedfiles"}});
    }
    home.session.global = "Jones";
    reopen();
    auto theirs = Table::open(home.data("Smith/object.dbf"), OpenMode::Shared);
    struct Case {
        const char *name;
        DeleteAppraisal::Outcome outcome;
        QString message;
        const char *guards;
    } cases[] = {
        {"Smith", DeleteAppraisal::Outcome::Refused,
         "Other users have this appraisal open so cannot proceed.\nHave them log off and try again.",
         "an appraisal another user has open"},
        {"sharedfiles", DeleteAppraisal::Outcome::Refused,
         "The name sharedfiles does not name an appraisal folder, so nothing was deleted.",
         "a catalogue row that names a folder of the data tree"},
        {"SAMPLE", DeleteAppraisal::Outcome::SampleRefused, "Cannot delete the sample appraisal, please wait...",
         "the sample, which is then opened"},
    };
    for (const Case &c : cases) {
        home.messages.clear();
        DeleteAppraisal dialog(home.session, home.places);
        EXPECT_EQ(dialog.remove(c.name), c.outcome) << c.guards;
        ASSERT_FALSE(shown().isEmpty()) << c.guards;
        EXPECT_EQ(shown().front(), c.message) << c.guards;
    }
    theirs->close();
    EXPECT_EQ(home.session.global, "SAMPLE");
    for (const char *f : {"Smith/object.dbf", "Jones/object.dbf", "sharedfiles/company.dbf"})
        EXPECT_TRUE(QFileInfo::exists(home.data(f))) << f;
    EXPECT_EQ(catalogue().size(), 4u);
}

TEST_F(Catalogue, DeletingTheOpenAppraisalClosesItDeletesItAndOpensTheSample)
{
    addAppraisal("Jones");
    home.session.global = "Jones";
    reopen();
    {
        DeleteAppraisal dialog(home.session, home.places);
        EXPECT_EQ(dialog.remove("jones"), DeleteAppraisal::Outcome::Deleted);
    }
    EXPECT_FALSE(QFileInfo::exists(home.data("Jones")));
    EXPECT_EQ(home.session.global, "SAMPLE");
    EXPECT_TRUE(QFileInfo(home.session.area("object").table().path()).path().endsWith("/sample"));
    EXPECT_EQ(findRow(catalogue(), "Jones"), nullptr);
}

TEST_F(Catalogue, TheOpenAppraisalThatAnotherUserHoldsIsNotDeletedAndStaysOpen)
{
    addAppraisal("Jones");
    testsupport::setMultiUser(home, true);
    home.session.global = "Jones";
    reopen();
    auto theirs = Table::open(home.data("Jones/object.dbf"), OpenMode::Shared);
    {
        DeleteAppraisal dialog(home.session, home.places);
        EXPECT_EQ(dialog.remove("Jones"), DeleteAppraisal::Outcome::Refused);
    }
    ASSERT_FALSE(shown().isEmpty());
    EXPECT_EQ(shown().front(), "Other users have this appraisal open so cannot proceed.\nHave them log off and try again.");
    EXPECT_TRUE(QFileInfo::exists(home.data("Jones/object.dbf")));
    EXPECT_EQ(home.session.global, "Jones");
    EXPECT_TRUE(QFileInfo(home.session.area("object").table().path()).path().endsWith("/Jones"))
        << "the tables are open again on the appraisal";
}

TEST_F(Catalogue, MultiUserDeleteWorksWhileOthersHaveTheCatalogueOpen)
{
    addAppraisal("Smith");
    testsupport::setMultiUser(home, true);
    reopen();
    auto theirs = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Shared);
    {
        DeleteAppraisal dialog(home.session, home.places);
        EXPECT_EQ(dialog.remove("Smith"), DeleteAppraisal::Outcome::Deleted);
    }
    EXPECT_FALSE(QFileInfo::exists(home.data("Smith")));
    EXPECT_EQ(findRow(catalogueRows(*theirs), "Smith"), nullptr) << "the other user sees the row gone";
}

} // namespace
