#pragma once
// The shell helpers' tools, by the names the menus call: `updatelog`,
// `sqllog`, `about`, `diags` (no menu entry; run by its name), `cal` (the
// calendar of every date box), `tavrweb`, `webviewer` and `help` (the topic of
// the window the user works in, from the folder shell/helpers/help.h names).
// Registering also gives every text control of the application the
// right-click edit menu `edtshort`, and F1 the help in every window.

#include "store/session.h"

namespace shell::helpers::forms {

void registerTools(store::Session &session);

} // namespace shell::helpers::forms
