#include "exchange/quickbackup.h"

#include "common/clock.h"
#include "common/errors.h"
#include "common/messages.h"
#include "exchange/files.h"
#include "exchange/probe.h"
#include "platform/os/files.h"
#include "store/opening.h"

#include <QDir>
#include <QFileInfo>

namespace exchange {

namespace {

const char *kExplanation =
    "A quick backup creates a copy of the appraisal data to your hard disk.  A folder is created named backup in the "
    "appraisal folder and all appraisal data is copied to this folder.  Use Restore Quick Backup-Current Appraisal under "
    "Utilities > Backup / Restore Appraisal to restore a quick backup.";
const char *kWarning =
    "This is not a substitute for backing up your disk to removable storage or online backup service.  The Quick "
    "Backups are stored on your disk so to insure safety of all your appraisals, you should backup your hard disk as "
    "often as possible.";

QString promptTitle(const store::Session &session)
{
    return "Create quick backup for appraisal " + session.global;
}

bool ask(const store::Session &session, const QString &question, bool withWarning)
{
    QString text = question + "\n\n" + kExplanation;
    if (withWarning)
        text += QString("\n\n") + kWarning;
    return common::ask(promptTitle(session), text, common::Buttons::YesNo) == common::Answer::Yes;
}

const char *kQuestion = "Do you want to do a quick backup of this appraisal?";

bool hasObjects(const QFileInfoList &files)
{
    for (const QFileInfo &f : files)
        if (f.fileName().compare("object.dbf", Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void failed(const QString &why)
{
    common::stop("Backup failed", "The quick backup was not made.  " + why
                                      + "\nThe appraisal itself is unchanged; no partial backup was kept.");
}

// Steps 6 and 7: the folder and its copies, kept only when whole.
QuickOutcome writeFolder(const QString &appraisal, const QString &target, QuickWriter writer)
{
    QFileInfoList files;
    for (const QFileInfo &f : filesIn(appraisal))
        if (writer != QuickWriter::Menu || isTableFile(f.fileName()))
            files << f;
    if (!hasObjects(files)) {
        failed("The appraisal folder " + QDir::toNativeSeparators(appraisal) + " has no object table (object.dbf).");
        return QuickOutcome::Failed;
    }
    if (!QDir().mkpath(target)) {
        failed("The folder " + QDir::toNativeSeparators(target) + " could not be made.");
        return QuickOutcome::Failed;
    }
    try {
        for (const QFileInfo &f : files)
            copyInto(f.absoluteFilePath(), target);
    } catch (const std::exception &e) {
        removeFolder(target);
        failed(QString::fromStdString(e.what()) + '.');
        return QuickOutcome::Failed;
    }
    switch (writer) {
    case QuickWriter::OnClose: common::info("Backup complete", "Quick backup complete...Click OK to close Tavrell"); break;
    case QuickWriter::Menu: common::info("Backup complete", "Quick backup complete...Click OK to continue"); break;
    case QuickWriter::BeforeImport: break;
    }
    return QuickOutcome::Made;
}

bool offersBackup(const store::Session &session)
{
    return !session.global.trimmed().isEmpty() && !session.datafolder().isEmpty()
           && store::isAppraisalFolder(store::appraisalFolder(session));
}

} // namespace

QString quickBackupName(const QDateTime &moment)
{
    const int seconds = moment.time().msecsSinceStartOfDay() / 1000;
    return "Backup Created " + moment.toString("yyyyMMdd") + '-' + QString("%1").arg(seconds, 5, 10, QChar('0'));
}

QString quickBackupsFolder(const QString &appraisalFolder)
{
    return platform::os::resolveCaseInsensitive(QDir(appraisalFolder).filePath("backup"));
}

QuickOutcome quickBackup(store::Session &session, const store::Places &places, QuickWriter writer)
{
    if (writer == QuickWriter::Menu && session.multi
        && !goAheadWithOthersOut("Backing up this apprasial will require all users to be logged out of this apprasial "
                                 "or the backup may fail.  Do you want to continue?"))
        return QuickOutcome::Declined;

    const QString appraisal = store::appraisalFolder(session);
    const QString backups = quickBackupsFolder(appraisal);
    // The moment is read once; a name taken already (a backup in the same
    // second) takes the next second that is free.
    QDateTime moment = common::clock().now();
    QString name = quickBackupName(moment);
    while (QFileInfo::exists(QDir(backups).filePath(name))) {
        moment = moment.addSecs(1);
        name = quickBackupName(moment);
    }

    session.closeAll();
    QuickOutcome outcome;
    if (writer == QuickWriter::Menu && probeAppraisal(appraisal) == Probe::InUse) {
        appraisalIsOpen();
        outcome = QuickOutcome::InUse;
    } else {
        outcome = writeFolder(appraisal, QDir(backups).filePath(name), writer);
    }
    if (writer != QuickWriter::OnClose)
        store::reopen(session, places, false);
    return outcome;
}

void backup(store::Session &session, const store::Places &places)
{
    if (offersBackup(session) && ask(session, kQuestion, true))
        quickbackup(session, places);
}

void backup1(store::Session &session, const store::Places &places)
{
    if (offersBackup(session) && ask(session, kQuestion, true))
        quickbackup1(session, places);
}

void backup2(store::Session &session, const store::Places &places)
{
    if (offersBackup(session)
        && ask(session, "Do you want to backup the current appraisal before opening the next appraisal?", true))
        quickbackup1(session, places);
}

bool backupReminderQuestion(const store::Session &session)
{
    return ask(session, "It has been 2 hours since you opened this appraisal, do you want to do a quick backup?", false);
}

} // namespace exchange
