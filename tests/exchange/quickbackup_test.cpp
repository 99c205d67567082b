// Quick backups: the folder's name from the clock, what each writer copies,
// and the backups that must not be kept (in use, a file that cannot be copied).

#include "exchangehome.h"

#include "exchange/quickbackup.h"
#include "store/opening.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace exchange;
using exchangetest::entriesOf;
using exchangetest::filesOf;

namespace {

class QuickBackups : public ::testing::Test, public testsupport::CatalogueHome {
protected:
    QString sample(const QString &relative = {}) const { return home.data("sample/" + relative); }
    QStringList backups() const { return entriesOf(sample("backup")); }
};

TEST(QuickBackupNames, SecondsSinceMidnightInFiveDigits)
{
    const struct {
        QTime time;
        const char *name;
    } cases[] = {
        {QTime(0, 10, 0), "Backup Created 20240305-00600"},
        {QTime(23, 59, 59), "Backup Created 20240305-86399"},
        {QTime(0, 0, 0), "Backup Created 20240305-00000"},
        {QTime(9, 7, 30, 999), "Backup Created 20240305-32850"}, // milliseconds do not count
    };
    for (const auto &c : cases) {
        const QString name = quickBackupName(QDateTime(QDate(2024, 3, 5), c.time));
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(name.size(), 29);
    }
}

TEST_F(QuickBackups, EachWriterCopiesItsFilesAndNoSubfolder)
{
    QFile picture(sample("picture.jpg"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write("jpeg bytes");
    picture.close();
    QDir().mkpath(sample("extra"));
    QFile(sample("extra/inside.dbf")).open(QIODevice::WriteOnly);

    struct Case {
        QuickWriter writer;
        bool tablesOnly;
        const char *message; // "" for none
        bool reopens;
    } cases[] = {
        {QuickWriter::OnClose, false, "Quick backup complete...Click OK to close Tavrell", false},
        {QuickWriter::Menu, true, "Quick backup complete...Click OK to continue", true},
        {QuickWriter::BeforeImport, false, "", true},
    };
    int minute = 0;
    for (const Case &c : cases) {
        clock.set(QDateTime(QDate(2024, 3, 5), QTime(0, 10 + minute++, 0)));
        home.messages.clear();
        store::use(home.session, home.places);
        const QMap<QString, QByteArray> before = filesOf(sample());
        EXPECT_EQ(quickBackup(home.session, home.places, c.writer), QuickOutcome::Made);
        const QString made = quickBackupName(clock.now());
        ASSERT_TRUE(backups().contains(made)) << backups().join(", ").toStdString();
        const QMap<QString, QByteArray> copied = filesOf(sample("backup/" + made));
        QMap<QString, QByteArray> expected;
        for (auto it = before.begin(); it != before.end(); ++it)
            if (!c.tablesOnly || QString(".dbf.cdx.fpt").contains(QFileInfo(it.key()).suffix().toLower()))
                expected.insert(it.key(), it.value());
        EXPECT_EQ(copied, expected) << made.toStdString();
        EXPECT_EQ(copied.contains("picture.jpg"), !c.tablesOnly);
        EXPECT_TRUE(QDir(sample("backup/" + made)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
            << "no subfolder, so no backup nested in another";
        const QStringList shown = testsupport::texts(home.messages);
        EXPECT_EQ(shown, QString(c.message).isEmpty() ? QStringList() : QStringList{c.message});
        if (!shown.isEmpty())
            EXPECT_EQ(home.messages.shown()[0].title, "Backup complete");
        EXPECT_EQ(home.session.isOpen("object"), c.reopens);
    }
    EXPECT_EQ(backups().size(), 3);
}

TEST_F(QuickBackups, TheFirstBackupMakesItsFolderAndASecondInOneSecondTakesTheNext)
{
    clock.set(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59)));
    ASSERT_FALSE(QFileInfo::exists(sample("backup")));
    EXPECT_EQ(quickbackup1(home.session, home.places), QuickOutcome::Made);
    EXPECT_EQ(quickbackup1(home.session, home.places), QuickOutcome::Made);
    EXPECT_EQ(backups(), QStringList({"Backup Created 20240305-86399", "Backup Created 20240306-00000"}));
}

TEST_F(QuickBackups, AnAppraisalHeldByAnotherUserIsNotBackedUp)
{
    testsupport::setMultiUser(home, true);
    store::reopen(home.session, home.places, false);
    exchangetest::TableHolder other(sample("object.dbf"));
    ASSERT_TRUE(other.holding());
    home.messages.clear();
    home.messages.answer(common::Answer::Yes);
    EXPECT_EQ(quickbackup1(home.session, home.places), QuickOutcome::InUse);
    ASSERT_EQ(home.messages.shown().size(), 2u);
    EXPECT_EQ(home.messages.shown()[0].title, "Warning") << "every user must be logged out";
    EXPECT_EQ(home.messages.shown()[0].kind, common::Kind::Stop);
    EXPECT_EQ(home.messages.shown()[1].title, "Appraisal is open");
    EXPECT_EQ(home.messages.shown()[1].text, "This appraisal is open by another user and cannot be backed up at this "
                                             "time. \nHave the other user close the appraisal or try later.");
    EXPECT_TRUE(backups().isEmpty()) << "no folder";
    EXPECT_TRUE(home.session.isOpen("object")) << "reopened";

    home.messages.clear();
    home.messages.answer(common::Answer::No);
    EXPECT_EQ(quickbackup1(home.session, home.places), QuickOutcome::Declined);
    EXPECT_TRUE(home.session.isOpen("object")) << "No changes nothing";
}

TEST_F(QuickBackups, ABackupThatCannotBeWholeIsNotKept)
{
    struct Case {
        const char *what;
        QuickWriter writer;
    } cases[] = {
        {"from the menu", QuickWriter::Menu},
        {"on closing", QuickWriter::OnClose},
    };
    for (const Case &c : cases) {
        home.messages.clear();
        store::use(home.session, home.places);
        exchangetest::FailingRenames failing(
            [](const QString &, const QString &to) { return to.endsWith("/object.fpt") && to.contains("Backup Created"); });
        EXPECT_EQ(quickBackup(home.session, home.places, c.writer), QuickOutcome::Failed) << c.what;
        EXPECT_EQ(failing.failed, 1) << c.what;
        EXPECT_TRUE(backups().isEmpty()) << c.what << ": the partial folder is removed";
        const QStringList shown = testsupport::texts(home.messages);
        ASSERT_EQ(shown.size(), 1) << c.what;
        EXPECT_EQ(home.messages.shown()[0].title, "Backup failed");
        EXPECT_TRUE(shown[0].contains("object.fpt")) << shown[0].toStdString();
        EXPECT_FALSE(shown[0].contains("complete"));
    }
}

TEST_F(QuickBackups, AFolderWithoutObjectsHasNothingToBackUp)
{
    QDir().mkpath(home.data("Empty"));
    home.session.closeAll();
    home.session.global = "Empty";
    EXPECT_EQ(quickbackup(home.session, home.places), QuickOutcome::Failed);
    EXPECT_FALSE(QFileInfo::exists(home.data("Empty/backup/" + quickBackupName(clock.now()))));
    EXPECT_EQ(home.messages.shown().back().title, "Backup failed");
    home.messages.clear();
    backup(home.session, home.places);
    EXPECT_TRUE(home.messages.shown().empty()) << "the shutdown prompt offers nothing to back up";
}

} // namespace
