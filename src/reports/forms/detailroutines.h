#pragma once
// The report routines the command window runs by name: `comparableselect`,
// `detail2` and `detailimage2` (see reports/olddetail.h), and `summary`,
// which opens the summary's window and then prints the summary once more.

#include "store/session.h"

namespace reports::forms {

void registerDetailRoutines(store::Session &session);

} // namespace reports::forms
