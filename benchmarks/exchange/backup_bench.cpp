// A large appraisal's backup set and its restore: 5,000 objects with three
// pictures each of 500 KB that do not compress (15,000 files, 7.5 GB). Each
// is timed once, on a scratch data folder laid down from the installation;
// every file made is removed at the end. Needs 25 GB free where it runs
// (TMPDIR or /tmp), and says so and does nothing when there is less.
// TAVRELL_BACKUP_OBJECTS runs it over fewer objects (a profile of its
// parts need not write 7.5 GB); the room it needs shrinks with them.
//
// Peers: Info-ZIP's `zip -r` over the same appraisal folder and pictures
// (told with -n to store pictures as they are, as they do not compress), and
// `unzip` of what it made (Debian: zip, unzip), timed in the same run.
// Target: the backup and the restore each within the time of its peer.

#include "common/messages.h"
#include "exchange/setbackup.h"
#include "exchange/setrestore.h"
#include "platform/dbf/table.h"
#include "store/firstrun.h"
#include "store/location.h"
#include "store/opening.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QTemporaryDir>

#include "verdict.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QStandardPaths>

#include <iostream>

namespace {

constexpr int kObjects = 5000;
constexpr qint64 kPictureBytes = 500 * 1024;
constexpr qint64 kNeeded = qint64(25) * 1024 * 1024 * 1024;

int objectCount()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("TAVRELL_BACKUP_OBJECTS", &ok);
    return ok && n > 0 && n <= kObjects ? n : kObjects;
}

// Answers every question "Yes" (and "OK"), shows nothing.
class Yes : public common::Messages {
public:
    common::Answer show(const common::Message &m) override
    {
        if (m.buttons == common::Buttons::OkCancel)
            return common::Answer::Ok;
        return common::isQuestion(m) ? common::Answer::Yes : common::Answer::Ok;
    }
};

void BM_BackupAndRestore(benchmark::State &state)
{
    QTemporaryDir dir;
    const int objectsMade = objectCount();
    const qint64 needed = kNeeded / kObjects * objectsMade;
    const qint64 free = QStorageInfo(dir.path()).bytesAvailable();
    if (free < needed) {
        state.SkipWithError(("needs " + std::to_string(needed >> 30) + " GB free, " + std::to_string(free >> 30)
                             + " GB here: skipped")
                                .c_str());
        return;
    }
    Yes yes;
    common::setMessages(&yes);
    store::Places places;
    QDir().mkpath(dir.path() + "/Documents");
    places.documents = dir.path() + "/Documents";
    places.networkConfig = dir.path() + "/none/network.dbf";
    places.installation = TAVRELL_INSTALL_DIR;
    store::Session session;
    store::choosedatafolder(session, places);
    store::atest(session, places);
    session.global = "sample";

    // The objects and their pictures.
    const QString pictures = dir.path() + "/pictures";
    QDir().mkpath(pictures);
    QByteArray bytes(kPictureBytes, '\0');
    {
        auto objects = platform::dbf::Table::open(session.datafolder() + "sample/object.dbf",
                                                  platform::dbf::OpenMode::Exclusive);
        objects->zap();
        for (int i = 1; i <= objectsMade; ++i) {
            std::vector<std::pair<std::string, platform::dbf::Value>> row{{"id", i}, {"serialno", i}};
            for (int slot = 1; slot <= 3; ++slot) {
                QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()),
                                                      bytes.size() / 4);
                const QString path = QString("%1/p%2-%3.jpg").arg(pictures).arg(i).arg(slot);
                QFile f(path);
                f.open(QIODevice::WriteOnly);
                f.write(bytes);
                row.push_back({"image" + std::to_string(slot), path});
            }
            objects->append(row);
        }
    }
    store::use(session, places);
    const QString disk = dir.path() + "/disk";
    QDir().mkpath(disk);

    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QString zip;
        {
            exchange::BackupAppraisal backup(session, places);
            backup.includeImages = true;
            backup.chooseLocation(disk);
            zip = backup.backup();
        }
        const double backupSeconds = t.elapsed() / 1000.0;
        t.restart();
        exchange::RestoreSet restore(session, places);
        restore.zip = zip;
        restore.pickPictureFolder = [&] { return dir.path() + "/restored pictures"; };
        const bool restored = restore.restore() == exchange::SetRestore::Restored;
        const double restoreSeconds = t.elapsed() / 1000.0;
        state.counters["backup_s"] = backupSeconds;
        state.counters["restore_s"] = restoreSeconds;
        state.counters["zip_GB"] = QFileInfo(zip).size() / 1e9;
        if (zip.isEmpty() || !restored) {
            state.SkipWithError("the backup or the restore failed");
            break;
        }
        // The peers over the same files: the appraisal's folder and its pictures.
        const QString zipTool = QStandardPaths::findExecutable("zip");
        const QString unzipTool = QStandardPaths::findExecutable("unzip");
        if (zipTool.isEmpty() || unzipTool.isEmpty()) {
            std::cout << "zip or unzip is not installed (Debian: zip, unzip): the peers are skipped\n";
            continue;
        }
        auto timed = [](const QString &program, const QStringList &args, const QString &in) {
            QElapsedTimer clock;
            clock.start();
            QProcess p;
            p.setWorkingDirectory(in);
            p.start(program, args);
            const bool ok = p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
            return ok ? clock.elapsed() / 1000.0 : -1.0;
        };
        const QString peerZip = dir.path() + "/peer.zip";
        const QString peerOut = dir.path() + "/peer-unzipped";
        QDir().mkpath(peerOut);
        const double zipSeconds =
            timed(zipTool, {"-r", "-q", "-n", ".jpg:.jpeg:.png", peerZip, QDir(dir.path()).relativeFilePath(session.datafolder() + "sample"), "pictures"},
                  dir.path());
        const double unzipSeconds = zipSeconds < 0 ? -1 : timed(unzipTool, {"-q", peerZip, "-d", peerOut}, dir.path());
        QFile::remove(peerZip);
        QDir(peerOut).removeRecursively();
        if (zipSeconds <= 0 || unzipSeconds <= 0) {
            state.SkipWithError("the zip or unzip peer failed");
            break;
        }
        state.counters["zip_s"] = zipSeconds;
        state.counters["unzip_s"] = unzipSeconds;
        const std::string size = std::to_string(objectsMade) + " objects, " + std::to_string(objectsMade * 3) + " pictures";
        benchverdict::atMost("backup of " + size + " / zip -r of the same files", backupSeconds / zipSeconds, 1.0);
        benchverdict::atMost("restore of " + size + " / unzip of zip's file", restoreSeconds / unzipSeconds, 1.0);
    }
    session.closeAll();
    common::setMessages(nullptr);
}

BENCHMARK(BM_BackupAndRestore)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
