#include "exchange/staging.h"

#include "common/errors.h"
#include "exchange/files.h"
#include "platform/dbf/table.h"
#include "platform/os/files.h"

#include <QDir>
#include <QFileInfo>

namespace exchange {

StagedSwap::StagedSwap(const QString &datafolder)
    : staging_(makeWorkFolder(QDir(datafolder).filePath("temprestore")))
{
    asideFolder_ = QDir(staging_).filePath("replaced");
}

StagedSwap::~StagedSwap()
{
    if (swapped_ && !committed_ && !undo())
        keep_ = true;
    if (!keep_)
        removeFolder(staging_);
}

QString StagedSwap::stagingFor(const QString &destination)
{
    // One staging folder per destination folder, so each staged table has its
    // memo file beside it under the name it will have.
    const QString folder = QFileInfo(destination).absolutePath();
    qsizetype at = destinationFolders_.indexOf(folder);
    if (at < 0) {
        destinationFolders_ << folder;
        at = destinationFolders_.size() - 1;
    }
    const QString path = QDir(staging_).filePath(QString::number(at));
    if (!QDir().mkpath(path))
        throw common::Error("Cannot make the folder " + QDir::toNativeSeparators(path).toStdString());
    return path;
}

QString StagedSwap::stage(const QString &from, const QString &destination)
{
    const QString into = stagingFor(destination);
    const QString name = QFileInfo(destination).fileName();
    copyInto(from, into, name);
    place(QDir(into).filePath(name), destination);
    return QDir(into).filePath(name);
}

void StagedSwap::place(const QString &staged, const QString &destination)
{
    moves_.push_back({staged, destination, {}, false});
}

void StagedSwap::checkTables() const
{
    for (const Move &m : moves_)
        if (QFileInfo(m.staged).suffix().compare("dbf", Qt::CaseInsensitive) == 0)
            platform::dbf::Table::open(m.staged, platform::dbf::OpenMode::ReadOnly)->close();
}

void StagedSwap::swapIn()
{
    if (!QDir().mkpath(asideFolder_))
        throw common::Error("Cannot make the folder " + QDir::toNativeSeparators(asideFolder_).toStdString());
    int n = 0;
    for (Move &m : moves_) {
        const QString existing = platform::os::resolveCaseInsensitive(m.destination);
        QString failure;
        if (QFileInfo::exists(existing)) {
            const QString aside = QDir(asideFolder_).filePath(QString::number(n++) + '-' + QFileInfo(existing).fileName());
            if (platform::os::renameFile(existing, aside)) {
                m.aside = aside;
                m.destination = existing; // its own name, so a rollback puts it back exactly
            } else {
                failure = "Cannot move " + existing + " aside";
            }
        }
        if (failure.isEmpty()) {
            if (platform::os::renameFile(m.staged, m.destination))
                m.placed = true;
            else
                failure = "Cannot put " + m.destination + " in place";
        }
        if (!failure.isEmpty()) {
            if (!undo()) {
                keep_ = true;
                failure += ".  The files it replaced could not all be put back; they are kept in " + asideFolder_;
            }
            throw common::Error(QDir::toNativeSeparators(failure).toStdString());
        }
    }
    swapped_ = true;
}

bool StagedSwap::undo()
{
    bool whole = true;
    for (auto it = moves_.rbegin(); it != moves_.rend(); ++it) {
        // The old file is renamed back over the new one, so its name never
        // stands empty; a file that replaced nothing is simply removed.
        if (!it->aside.isEmpty()) {
            if (platform::os::renameFile(it->aside, it->destination)) {
                it->aside.clear();
                it->placed = false;
            } else {
                whole = false;
            }
        } else if (it->placed) {
            QFile::remove(it->destination);
            it->placed = false;
        }
    }
    return whole;
}

void StagedSwap::rollback()
{
    if (swapped_ && !committed_ && !undo())
        keep_ = true;
    swapped_ = false;
}

void StagedSwap::commit()
{
    committed_ = true;
    removeFolder(asideFolder_);
}

} // namespace exchange
