#include "store/places.h"

#include "platform/os/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace store {

QString defaultNetworkConfigPath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\Tavrell Configuration\\network.dbf");
#else
    return QStringLiteral("/etc/Tavrell Configuration/network.dbf");
#endif
}

QString defaultOldDataFolder()
{
#ifdef Q_OS_WIN
    const QString machine = qEnvironmentVariable("ProgramData", QStringLiteral("C:\\ProgramData"));
#else
    const QString machine = QStringLiteral("/var/lib");
#endif
    return QDir::toNativeSeparators(machine + QStringLiteral("/Tavrell Software Group/appraiser"));
}

Places systemPlaces()
{
    QSettings settings("Tavrell Software Inc", "appraiser");
    Places p;
    p.documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    p.pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    p.networkConfig = settings.value("network/config", defaultNetworkConfigPath()).toString();
    p.installation = settings.value("install/folder", QCoreApplication::applicationDirPath()).toString();
    p.oldDataFolder = settings.value("upgrade/olddatafolder", defaultOldDataFolder()).toString();
    return p;
}

QString joinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith('/') || folder.endsWith('\\'))
        return folder + name;
    return folder + QDir::separator() + name;
}

QString tablePath(const QString &folder, const QString &name)
{
    return platform::os::resolveCaseInsensitive(joinPath(folder, name + ".dbf"));
}

} // namespace store
