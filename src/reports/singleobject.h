#pragma once
// `singleobject`: the objects page's Print. The current object alone, laid
// out by the detail layout of the appraisal's report format (with its
// pictures, one page or continuous as `p_newpage` says) and the closing
// layout, into the preview from which the user prints. The object table is
// only narrowed for the run: its order, filter and current row stay.

#include "reports/run.h"

namespace reports {

void runSingleObject(store::Session &session, const ReportOutput &output = {});

} // namespace reports
