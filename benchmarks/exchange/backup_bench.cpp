// A large appraisal's backup set and its restore: 5,000 objects with three
// pictures each of 500 KB that do not compress (15,000 files, 7.5 GB), on a
// scratch data folder laid down from the installation; every file made is
// removed at the end. Each is timed in several rounds (TAVRELL_BACKUP_ROUNDS,
// 5), after a sync, and the median is the figure. Needs 25 GB free where it runs
// (TMPDIR or /tmp), and says so and does nothing when there is less.
// TAVRELL_BACKUP_OBJECTS runs it over fewer objects (a profile of its
// parts need not write 7.5 GB); the room it needs shrinks with them.
//
// Peers: Info-ZIP's `zip -r` over the same appraisal folder and pictures
// (told with -n to store pictures as they are, as they do not compress), and
// `unzip` of what it made (Debian: zip, unzip), timed in the same rounds,
// taking turns with ours at going first. Target: the backup and the restore
// each within the time of its peer, by the clock on the wall.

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

#include <algorithm>
#include <functional>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kObjects = 5000;
constexpr qint64 kPictureBytes = 500 * 1024;
constexpr qint64 kNeeded = qint64(25) * 1024 * 1024 * 1024;

// TAVRELL_BACKUP_ROUNDS: how many rounds of each pair are timed (5 unless it says).
int roundCount()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("TAVRELL_BACKUP_ROUNDS", &ok);
    return ok && n > 0 ? n : 5;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Our step and the peer's, taking turns at going first from round to round,
// each time kept; false when either failed (a time below 0).
bool inTurn(int round, const std::function<double()> &ours, const std::function<double()> &theirs,
            std::vector<double> &oursTimes, std::vector<double> &theirTimes)
{
    double a, b;
    if (round % 2) {
        b = theirs();
        a = ours();
    } else {
        a = ours();
        b = theirs();
    }
    oursTimes.push_back(a);
    theirTimes.push_back(b);
    return a >= 0 && b >= 0;
}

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

    const QString zipTool = QStandardPaths::findExecutable("zip");
    const QString unzipTool = QStandardPaths::findExecutable("unzip");
    if (zipTool.isEmpty() || unzipTool.isEmpty()) {
        state.SkipWithError("zip or unzip is not installed (Debian: zip, unzip): nothing to time the sets against");
        session.closeAll();
        common::setMessages(nullptr);
        return;
    }
    // Each timed step starts with nothing left to write back from the one
    // before (or from making the pictures), so no step pays for another's
    // writes; ours and the peer's take turns going first, and the verdict
    // is the median of the rounds.
    auto timedStep = [](const std::function<bool()> &step) {
        ::sync();
        QElapsedTimer clock;
        clock.start();
        const bool ok = step();
        return ok ? clock.nsecsElapsed() / 1e9 : -1.0;
    };
    auto run = [](const QString &program, const QStringList &args, const QString &in) {
        QProcess p;
        p.setWorkingDirectory(in);
        p.start(program, args);
        return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    const int rounds = roundCount();
    const QString peerZip = dir.path() + "/peer.zip";
    const QString peerOut = dir.path() + "/peer-unzipped";
    const QString restoredPictures = dir.path() + "/restored pictures";
    const QString appraisal = QDir(dir.path()).relativeFilePath(session.datafolder() + "sample");
    for (auto _ : state) {
        std::vector<double> backups, zips, restores, unzips;
        QString zip;
        bool failed = false;
        // The backups first, each against zip -r; the restores then from the last set.
        for (int round = 0; round < rounds && !failed; ++round) {
            if (!zip.isEmpty())
                QFile::remove(zip);
            QFile::remove(peerZip);
            auto ours = [&] {
                return timedStep([&] {
                    exchange::BackupAppraisal backup(session, places);
                    backup.includeImages = true;
                    backup.chooseLocation(disk);
                    zip = backup.backup();
                    return !zip.isEmpty();
                });
            };
            auto theirs = [&] {
                return timedStep(
                    [&] { return run(zipTool, {"-r", "-q", "-n", ".jpg:.jpeg:.png", peerZip, appraisal, "pictures"}, dir.path()); });
            };
            failed = !inTurn(round, ours, theirs, backups, zips);
        }
        // The last round's two files are what the restores and unzips read.
        for (int round = 0; round < rounds && !failed; ++round) {
            QDir(restoredPictures).removeRecursively();
            QDir(peerOut).removeRecursively();
            QDir().mkpath(peerOut);
            auto ours = [&] {
                return timedStep([&] {
                    exchange::RestoreSet restore(session, places);
                    restore.zip = zip;
                    restore.pickPictureFolder = [&] { return restoredPictures; };
                    return restore.restore() == exchange::SetRestore::Restored;
                });
            };
            auto theirs = [&] { return timedStep([&] { return run(unzipTool, {"-q", peerZip, "-d", peerOut}, dir.path()); }); };
            failed = !inTurn(round, ours, theirs, restores, unzips);
        }
        QFile::remove(peerZip);
        QDir(peerOut).removeRecursively();
        if (failed) {
            state.SkipWithError("a backup, a restore, zip or unzip failed");
            break;
        }
        state.counters["backup_s"] = median(backups);
        state.counters["zip_s"] = median(zips);
        state.counters["restore_s"] = median(restores);
        state.counters["unzip_s"] = median(unzips);
        state.counters["zip_GB"] = QFileInfo(zip).size() / 1e9;
        const std::string size = std::to_string(objectsMade) + " objects, " + std::to_string(objectsMade * 3) + " pictures";
        const std::string basis = "median of " + std::to_string(rounds) + " rounds taking turns, each after a sync";
        benchverdict::againstAtMost("backup of " + size + ", wall time", median(backups), "zip -r of the same files",
                                    median(zips), "s", basis, 1.0);
        benchverdict::againstAtMost("restore of " + size + ", wall time", median(restores), "unzip of zip's file",
                                    median(unzips), "s", basis, 1.0);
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
