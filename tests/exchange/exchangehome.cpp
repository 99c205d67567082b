#include "exchangehome.h"

#include "platform/dbf/table.h"
#include "platform/os/files.h"
#include "upgrades/allsteps.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace exchangetest {

namespace {
// The restores end with the schema catch-up, which runs the program's own
// upgrade steps over the restored appraisal, as in the program.
const bool kStepsRegistered = [] {
    upgrades::registerUpgradeSteps();
    return true;
}();
} // namespace

QMap<QString, QByteArray> filesOf(const QString &folder)
{
    QMap<QString, QByteArray> out;
    for (const QFileInfo &f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        out.insert(f.fileName(), testsupport::readAll(f.absoluteFilePath()));
    return out;
}

QMap<QString, QByteArray> treeOf(const QString &folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        out.insert(QDir(folder).relativeFilePath(it.filePath()), testsupport::readAll(it.filePath()));
    }
    return out;
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

FailingRenames::FailingRenames(std::function<bool(const QString &, const QString &)> fails) : fails_(std::move(fails))
{
    platform::os::setRenameHook([this](const QString &from, const QString &to) {
        if (!fails_(from, to))
            return true;
        ++failed;
        return false;
    });
}

FailingRenames::~FailingRenames()
{
    platform::os::setRenameHook(nullptr);
}

TableHolder::TableHolder(const QString &table)
{
#ifdef TV_DBF_PEER
    process_.setProgram(QStringLiteral(TV_DBF_PEER));
    process_.setArguments({table, "shared", "hold"});
    process_.start();
    if (process_.waitForStarted(15000))
        while (process_.waitForReadyRead(15000))
            if (process_.canReadLine()) {
                holding_ = process_.readLine().trimmed() == "ready";
                break;
            }
#else
    (void)table;
#endif
}

TableHolder::~TableHolder()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.write("\n");
        process_.closeWriteChannel();
        if (!process_.waitForFinished(15000))
            process_.kill();
        process_.waitForFinished(15000);
    }
}

void setCompanyFlag(testsupport::ScratchHome &home, const char *field, bool on)
{
    home.session.closeAll();
    auto company = platform::dbf::Table::open(home.data("sharedfiles/company.dbf"), platform::dbf::OpenMode::Exclusive);
    company->setValue(1, field, on);
}

void useSmallViewerPrograms(testsupport::ScratchHome &home)
{
    const QString real = home.places.installation;
    const QString own = home.path("installation");
    QDir().mkpath(own);
    for (const QFileInfo &entry : QDir(real).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (entry.fileName() != "viewerprogs")
            QFile::link(entry.absoluteFilePath(), QDir(own).filePath(entry.fileName()));
    write(own + "/viewerprogs/viewer.sh", "#!/bin/sh\n");
    write(own + "/viewerprogs/bin/viewer", "program");
    write(own + "/viewerprogs/lib/libQt6Core.so.6", "library");
    home.places.installation = own;
}

} // namespace exchangetest
