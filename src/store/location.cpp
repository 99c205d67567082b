#include "store/location.h"

#include "common/errors.h"
#include "common/messages.h"
#include "platform/os/files.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace store {

QString getcommonappdatafolder(const Places &places)
{
    return joinPath(joinPath(joinPath(places.documents, "Tavrell Software Inc"), "appraiser"), QString());
}

void getcommonappdatafolder_new(Session &session, const Places &places)
{
    session.setVar("_newdatatop", places.documents);
    session.setVar("_newdatafolder", getcommonappdatafolder(places));
}

void getcommonappdatafolder_old(Session &session, const Places &places)
{
    // The older installations' data root is the one the data folder move
    // takes its data from: the machine-wide folder is two levels above it.
    const QString old = places.oldDataFolder.trimmed();
    session.setVar("_olddatatop", old.isEmpty() ? QString() : QDir::toNativeSeparators(QDir::cleanPath(old + "/../..")));
    session.setVar("_olddatafolder", old.isEmpty() ? QString() : joinPath(old, QString()));
}

void choosedatafolder(Session &session, const Places &places)
{
    session.setVar("_picturesfolder", places.pictures);
    const QString config = platform::os::resolveCaseInsensitive(places.networkConfig);
    if (!QFileInfo::exists(config)) {
        session.setVar("_datatop", places.documents);
        session.setDatafolder(getcommonappdatafolder(places));
        getcommonappdatafolder_new(session, places);
        getcommonappdatafolder_old(session, places);
        return;
    }
    QString location;
    {
        auto network = platform::dbf::Table::open(config, platform::dbf::OpenMode::Exclusive);
        if (network->recordCount() > 0)
            location = network->value(1, "location").toString().trimmed();
    }
    if (location.isEmpty()) {
        common::status("No network location specified for appraisals.... Use Set Network Location to setup...", 5000);
        throw common::ShutdownRequested("no network location");
    }
    const QString folder = platform::os::resolveCaseInsensitive(location);
    if (!QFileInfo(folder).isDir()) {
        common::status("Cannot find the appraisal folder, Use Set Network Location to setup...", 5000);
        throw common::ShutdownRequested("network location missing");
    }
    session.setDatafolder(folder);
}

namespace {

using platform::dbf::OpenMode;
using platform::dbf::Table;

// The table's files beside it under another base name ("network.new.dbf").
QString sibling(const QString &dbf, const QString &base, const QString &extension)
{
    return QFileInfo(dbf).dir().filePath(base + extension);
}

} // namespace

QString networkLocation(const QString &config)
{
    const QString path = platform::os::resolveCaseInsensitive(config);
    if (!QFileInfo::exists(path))
        return {};
    auto network = Table::open(path, OpenMode::Exclusive);
    return network->recordCount() > 0 ? network->value(1, "location").toString().trimmed() : QString();
}

bool createNetworkConfig(const QString &config)
{
    if (QFileInfo::exists(platform::os::resolveCaseInsensitive(config)))
        return false;
    const QString folder = QFileInfo(config).path();
    if (!QDir().mkpath(folder))
        throw common::Error("Cannot make the folder " + QDir::toNativeSeparators(folder).toStdString());
    writeNetworkLocation(config, QString());
    return true;
}

void writeNetworkLocation(const QString &config, const QString &folder)
{
    const QString path = platform::os::resolveCaseInsensitive(config);
    const schema::TableDef &def = schema::networkTable();
    QString location = folder.trimmed();
    if (!location.isEmpty() && !location.endsWith('/') && !location.endsWith('\\'))
        location += QDir::separator();

    // The row as it stands, with the new location.
    std::vector<std::pair<std::string, platform::dbf::Value>> row;
    if (QFileInfo::exists(path)) {
        auto old = Table::open(path, OpenMode::Exclusive);
        if (old->recordCount() > 0)
            for (const auto &f : old->structure().fields())
                if (QString::fromStdString(f.name).compare("location", Qt::CaseInsensitive) != 0)
                    row.emplace_back(f.name, old->value(1, f.name));
    }
    row.emplace_back("location", location);

    const QString base = QFileInfo(path).completeBaseName();
    const QString dbf = sibling(path, base, ".new.dbf");
    for (const char *ext : {".new.dbf", ".new.fpt"})
        QFile::remove(sibling(path, base, ext));
    {
        auto fresh = Table::create(dbf, def.fields, def.tags, OpenMode::Exclusive);
        std::vector<std::pair<std::string, platform::dbf::Value>> known;
        for (const auto &[name, value] : row)
            if (fresh->fieldIndex(name) >= 0)
                known.emplace_back(name, value);
        fresh->append(known);
        fresh->close();
    }
    // The memo file first, then the table: each rename replaces one whole
    // file, and the old memo file is kept until the table has followed it.
    const QString memoNew = sibling(path, base, ".new.fpt");
    const QString memo = sibling(path, base, QFileInfo(path).suffix() == "DBF" ? ".FPT" : ".fpt");
    const QString memoOld = sibling(path, base, ".old.fpt");
    const bool hadMemo = QFileInfo::exists(memo) && platform::os::linkOrCopy(memo, memoOld);
    auto fail = [&] {
        QFile::remove(dbf);
        QFile::remove(memoNew);
        throw common::Error("Cannot write the network configuration " + QDir::toNativeSeparators(path).toStdString());
    };
    if (!platform::os::renameFile(memoNew, memo))
        fail();
    if (!platform::os::renameFile(dbf, path)) {
        if (hadMemo)
            platform::os::renameFile(memoOld, memo);
        fail();
    }
    QFile::remove(memoOld);
}

} // namespace store
