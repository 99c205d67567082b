#pragma once
// The research database: gathered afresh each time it opens from every
// appraisal of the catalogue marked for research, never the sample, into
// three scratch tables of the session: `objectarchive` (objects, with each
// appraisal's valuation names and field captions), `comparchive`
// (comparables) and `setarchive` (set lines). Nothing is kept on disk and
// nothing goes back to an appraisal but a copy the user asks for.
//
// Each appraisal's tables are opened read-only through handles of the
// build's own, one appraisal at a time, so the work areas of the session
// are never touched. A catalogue name becomes a folder only after the
// short-name check. Every row takes its appraisal, key, captions and
// valuation names from the folder it was read from: the appraisal in
// `app_id`, the key `cappserial` as appraisal name and serial number, so
// an object's comparables and set lines are those of its own appraisal and
// serial number, whatever text its rows held.

#include "store/session.h"

#include <QString>

#include <functional>

namespace research {

// The aliases of the three research tables.
inline const char *kObjectArchive = "objectarchive";
inline const char *kCompArchive = "comparchive";
inline const char *kSetArchive = "setarchive";

// The tag the research tables are linked by: appraisal, then serial number.
inline const char *kOwnerTag = "owner";

// Told after every catalogue row a pass has handled, the sample's too: the
// rows handled so far (the sample not counted) and the rows to handle. The
// window lets the user's screen follow.
using BuildProgress = std::function<void(int done, int total)>;

struct BuildOutcome {
    int appraisals = 0; // catalogue rows marked for research, the sample left out
    uint32_t objects = 0;
    uint32_t comparables = 0;
    uint32_t setLines = 0;
    qint64 seconds = 0;  // from the first cursor made to the last pass ended
};

// `createarchcursors`, `createobjectarchive`, `createcomparchive` and
// `createsetarchive` in this order, with their status texts, then the
// elapsed-time message; leaves `objectarchive` on its first row in
// `appandid` order and `_noofobjects` set. A table that exists but cannot be
// read, or a missing structure table, fails with its typed error.
BuildOutcome buildResearch(store::Session &session, const BuildProgress &progress = {});

// The research key: the appraisal's name without outer blanks followed by
// the serial number ("Smith" and 12 give "Smith12").
QString researchKey(const QString &appraisal, qint64 serialno);

// The default captions of the 23 caption columns, by column.
QString defaultCaption(const char *column);

} // namespace research
