#pragma once
// Opening every table the program works on: the shared tables of
// `sharedfiles` and the current appraisal's tables, each under its own name
// as alias, with the orders the program expects, the two lists built at every
// opening, `_noadd` and the main window title.

#include "store/places.h"
#include "store/session.h"

namespace store {

// "Tavrell Ostrand Edition-The current active appraisal is " + global.
QString mainTitle(const Session &session);

// The folder of the appraisal `global` names (found without regard to case).
QString appraisalFolder(const Session &session);
// A folder is an appraisal when it holds an object table.
bool isAppraisalFolder(const QString &folder);

// `use`: single-user opening, every table exclusive. A failure on the shared
// tables or on the appraisal's tables runs its recovery (messages, the sample
// restored or recorded as the one to open) and ends with common::ShutdownRequested.
void use(Session &session, const Places &places);

// `usemulti`: multi-user opening, every table shared; failures propagate to
// the global error handler.
void usemulti(Session &session, const Places &places);

// Reopening after a tool changed or closed the tables: `company` decides the
// mode; with `integrityCheck` a single-user opening packs and reindexes the
// appraisal first between the two status messages.
void reopen(Session &session, const Places &places, bool integrityCheck = false);

// The nine valuation types and the 80 merge codes, rebuilt at every opening.
void buildvaluetypes(Session &session);
void buildmergecodes(Session &session);

// Opens a table of `sharedfiles` or of the appraisal folder by its schema name.
platform::dbf::Cursor &openShared(Session &session, const QString &name, platform::dbf::OpenMode mode,
                                  const std::string &order = {});
platform::dbf::Cursor &openAppraisal(Session &session, const QString &name, platform::dbf::OpenMode mode,
                                     const std::string &order = {});

} // namespace store
