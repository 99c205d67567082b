#pragma once
// Where the data root is: the network configuration table's location when that
// table exists, else "Tavrell Software Inc/appraiser" in the Documents folder.

#include "store/places.h"
#include "store/session.h"

namespace store {

// `getcommonappdatafolder`: the Documents data root, ending in a separator.
QString getcommonappdatafolder(const Places &places);

// `getcommonappdatafolder-new`: `_newdatatop` (the Documents folder) and
// `_newdatafolder` (the Documents data root).
void getcommonappdatafolder_new(Session &session, const Places &places);
// `getcommonappdatafolder-old`: `_olddatafolder`, the data root of older
// versions (Places::oldDataFolder, ending in a separator), and `_olddatatop`,
// the machine-wide folder that holds its "Tavrell Software Group"; both empty
// when there is none to look for.
void getcommonappdatafolder_old(Session &session, const Places &places);

// Chooses `_datafolder` (and `_datatop` and `_picturesfolder` where they apply)
// into the session; without a network configuration table it also looks the
// new and the old data roots up. With a network configuration table whose
// location is empty or not an existing folder, shows the status message that
// says so for five seconds and throws common::ShutdownRequested: the program
// cannot start.
void choosedatafolder(Session &session, const Places &places);

// The network configuration table (its path is Places::networkConfig).
// The stored location, trimmed; empty when the table or its row is missing.
QString networkLocation(const QString &config);
// Makes the table with its one blank row when there is none; a table that
// exists is never replaced (it holds this workstation's location). Returns
// whether it made one.
bool createNetworkConfig(const QString &config);
// Stores `folder` (with a trailing separator) as the location. The table is
// written whole beside the old one and renamed over it, so a failure leaves
// the old table as it was; its other fields keep their values.
void writeNetworkLocation(const QString &config, const QString &folder);

} // namespace store
