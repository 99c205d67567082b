#pragma once
// Small routines of the shell that no window calls, run by name from the
// command window: `getdrives`, which finds the last optical drive and shows
// the command that opens it in the file manager, `clearresources`, which
// empties the cache of loaded pictures so the next use of a picture reads its
// file again, and `combinertb`, which has no effect.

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

// `combinertb`: does nothing (see the definition).
void combinertb();

} // namespace shell::helpers
