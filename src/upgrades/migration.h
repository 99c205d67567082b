#pragma once
// The move of a data folder from where older installations kept it
// (machine-wide, Places::oldDataFolder) into the user's own data folder,
// once, before the start-up runner upgrades what it copied.

#include "store/places.h"
#include "store/session.h"

#include <QStringList>

namespace upgrades {

// Whether start-up moves the old data folder: no network configuration
// table, no template `company` in the data folder, and one in the old folder.
bool needsMigration(const store::Session &session, const store::Places &places);

// `upto407`: copies every catalogued appraisal whose name can name a folder
// and whose folder is not in the data folder yet (its files and its quick
// backups), then the shared, template, viewer program and archive folders
// (a file there already is kept), makes `viewer` and `transfer`, gives the
// template `company` its `multi` switch, moves the old folder aside as
// `appraiserold` and says where the data now is, naming the appraisals left
// behind. Each failure is reported and the migration goes on. Returns the
// names left behind.
QStringList upto407(store::Session &session, const store::Places &places);

// Start-up's call: upto407() when needsMigration(), with every table closed.
void migrateOldDataFolder(store::Session &session, const store::Places &places);

} // namespace upgrades
