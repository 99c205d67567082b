#pragma once
// The "Appraisal Information" tab's rules: the valuations with their use and
// calculate switches, own numbering with draft mode, and the picture folder.
// The tab's check boxes write their own field; these run after the write.

#include "store/session.h"

#include <QString>

namespace workspace::frame {

// Choosing the primary valuation type: `appr_type` takes it and the typed
// name `appr_typeo` is emptied. Returns true for "Other", whose name box is
// then enabled.
bool chooseValuationType(store::Session &session, const QString &type);

// After a valuation's calculate switch was written (valuation n: 0 primary,
// 1 to 4 the others). Off: no object calculates it any more (every object the
// object filter shows). On: the current object calculates it, and for the
// other valuations its amount becomes quantity times value each at once.
// Afterwards `object` stands on its first row and `preferences` on its row.
// In multi-user mode an object another user is editing keeps its flag; the
// number of such objects is returned.
int calculationSwitched(store::Session &session, int n, bool on);

// After own numbering (`use_number`) was switched: draft mode off (on), the
// notice, and the objects ordered by own (automatic) number from the first.
void ownNumberingSwitched(store::Session &session, bool on);
// The draft-mode switch's rule when the window is created: with own
// numbering on, draft mode is cleared. Returns whether the switch is enabled.
bool draftModeRule(store::Session &session);

// The picture folder chosen in the folder picker; an empty choice (the
// picker was cancelled) keeps the folder set before.
void imageFolderChosen(store::Session &session, const QString &folder);

} // namespace workspace::frame
