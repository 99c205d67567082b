#pragma once
// `stats`: the "Veririzev Statistics Report" of the open appraisal: for each
// distinct `appraiser` of its objects (the blank one included) how many
// objects name it and how many of those are complete.

#include "store/session.h"

#include <memory>

namespace shell::users {

// The scratch table `stats` (`appraiser`, `count`, `complete`; tag
// `appraiser`), built from the open appraisal's `object`, deleted rows left
// out. Values are told apart as stored, so a name that begins another name
// counts only its own objects.
std::shared_ptr<platform::dbf::Table> buildStats(store::Session &session);

// The report: `stats` is built and opened under its alias, the layout
// `stats2` previewed over it (printing asks for the printer first), and
// `stats` closed again.
void stats(store::Session &session);

// The path of the layout `stats2`, which ships inside the program.
QString statsLayout();

} // namespace shell::users
