#pragma once
// Report routines that no window, menu or layout runs; the command window
// runs them by name:
// - `comparableselect` lists the three comparables an object row of the
//   older layout carries in its own columns, one row per object and group
//   marked for printing, in the scratch table `comparable1`;
// - `detail2` and `detailimage2` total the values and open the report's
//   start page without or with pictures; before that, when the appraisal
//   values by the other valuations (`preferences.use_alt`), every object's
//   value becomes the sum of its four other values.

#include "store/session.h"

namespace reports {

// `comparable1` := one row per object (not marked deleted) and group 1 to 3
// whose `p_co` flag is on: `id`, `id_own`, `source`, `date`, `valtype`,
// `value` and `image` from the group's columns; ordered by `id_own` when the
// appraisal numbers its own objects, else by `id`; on its first row.
// Returns the rows made.
uint32_t comparableselect(store::Session &session);

// With `preferences.use_alt` on, each object's `value` := `other_val1` +
// ... + `other_val4`. Returns the objects whose value changed.
int useAlternativeValues(store::Session &session);

} // namespace reports
