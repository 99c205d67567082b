#pragma once
// Two small routines of the shell that no window calls: `getdrives`, which
// finds the last optical drive and shows the command that opens it in the
// file manager, and `clearresources`, which empties the cache of loaded
// pictures so the next use of a picture reads its file again.

#include "platform/os/drives.h"
#include "store/session.h"

namespace shell::helpers {

// `getdrives`: `_cddrive` := the file-manager command of the last optical
// drive the system lists (empty when there is none), shown in an
// information message.
void getdrives(store::Session &session);
void getdrives(store::Session &session, const std::vector<platform::os::Volume> &volumes);

// `clearresources`.
void clearresources();

} // namespace shell::helpers
