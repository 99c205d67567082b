#pragma once
// The two ordinary ways out of the program. Both end by throwing
// common::ShutdownRequested, which the event handlers and start-up turn into
// quitting; nothing after them runs against the data.

#include "shell/geometry.h"
#include "store/session.h"

#include <functional>
#include <optional>

namespace shell {

// Where the main window's placement comes from at a single-user shutdown;
// the main window installs itself.
void setPlacementSource(std::function<std::optional<WindowPlacement>()> source);

// `shutdown`: closes every window; with a data folder chosen, single-user
// mode stores the main window's placement in `company` and offers the quick
// backup (`backup`, when the backup tools have registered it); every table is
// closed. Never returns.
[[noreturn]] void shutdown(store::Session &session);
// `shutdown2`: closes every window and table; no prompt, nothing stored.
[[noreturn]] void shutdown2(store::Session &session);

// True once a shutdown has begun: event handlers run nothing more.
bool shuttingDown();
// For tests that shut down more than once in one process.
void resetShutdown();

} // namespace shell
