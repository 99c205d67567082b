#pragma once
// `setfontformat` for the workspace: every layout of the data folder's
// `reports` folder takes the open appraisal's report font (`rep_font`), each
// time the window is created and each time the font is chosen anew.

#include "platform/report/fontformat.h"
#include "store/session.h"

namespace workspace::frame {

// A file of the folder that is not a layout is logged in `errorlog` (error 15).
platform::report::FontRewrite setfontformat(store::Session &session);

} // namespace workspace::frame
