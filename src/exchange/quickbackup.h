#pragma once
// The quick-backup prompts of the backup tools. Only `backup2` is here so far,
// the offer the open and create launchers make before another appraisal is
// opened; the quick backup itself is not built yet, and saying "Yes" says so.

#include "store/session.h"

namespace exchange {

// `backup2`: "Do you want to backup the current appraisal before opening the
// next appraisal?" with Yes and No.
void backup2(store::Session &session);

} // namespace exchange
