#pragma once
// Where the program finds things outside the data folder: the user's known
// folders, the network configuration table and the installation folder. One
// value carries them so tests can point every one of them at a scratch tree.

#include <QString>

namespace store {

struct Places {
    QString documents;     // the user's Documents folder, no trailing separator
    QString pictures;      // the user's Pictures folder, no trailing separator; empty when unknown
    QString networkConfig; // the machine's network configuration table (network.dbf)
    QString installation;  // the folder with `default`, `reports`, `viewerprogs`, `sampledata`
    // Where older installations kept the data folder, machine-wide; moved
    // into the current one once at start-up. Empty: there is none to look for.
    QString oldDataFolder;
};

// The older installations' data folder: "Tavrell Software Group/appraiser"
// in the machine-wide data folder (ProgramData on Windows, /var/lib
// elsewhere); the setting "upgrade/olddatafolder" moves it.
QString defaultOldDataFolder();

// The default network configuration table; the setting "network/config"
// (QSettings of the program) moves it.
QString defaultNetworkConfigPath();

// The places of this machine: the system's known folders, the setting above,
// and the installation folder beside the program (the setting "install/folder"
// moves it).
Places systemPlaces();

// `folder` + "/" + `name`, with the folder's existing separator kept.
QString joinPath(const QString &folder, const QString &name);

// The .dbf file of table `name` in `folder`, found without regard to case.
QString tablePath(const QString &folder, const QString &name);

} // namespace store
