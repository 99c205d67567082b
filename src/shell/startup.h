#pragma once
// `start`: the program's start-up, step by step in its fixed order. The
// windows it needs (splash, menu bar, toolbar, main window) are behind
// StartupUi, which the main window implements and tests replace with one that
// records, so the order and every rule are checked without a screen.

#include "shell/geometry.h"
#include "shell/launcher.h"
#include "store/places.h"
#include "store/session.h"

namespace shell {

class StartupUi : public Host {
public:
    // The single-instance guard: false when another instance runs (it has
    // been asked to come to the front).
    virtual bool claimSingleInstance() = 0;
    // The program-wide settings that belong to the windows (help key, F8,
    // CTRL+0, the status bar clock).
    virtual void applySettings() = 0;
    // `playwav`: plays the start-up sound file.
    virtual void playSound(const QString &path) = 0;
    // The splash window for `ms` milliseconds (a key or a click ends it early).
    virtual void showSplash(int ms) = 0;
    // `mainmenu` or `mainmenumulti`.
    virtual void showMenus(bool multi) = 0;
    // The main window takes its placement and shows.
    virtual void applyPlacement(const WindowPlacement &placement) = 0;
};

enum class StartResult {
    Running,         // start-up is done; the program waits in the event loop
    AnotherInstance, // another instance runs; quit without touching anything
};

constexpr int kSplashMs = 3000;

// Runs start-up. common::ShutdownRequested thrown by any step (an unusable
// network location, tables that cannot be opened, a cancelled login, the
// error form's "Close Tavrell Completely") goes through to the caller, which
// quits.
StartResult start(StartupUi &ui, store::Session &session, const store::Places &places);

// Start-up as the program runs it: `start`, with the global handler taking a
// step that fails outside any local trap. Start-up cannot go on from a failed
// step, and nothing past the login is reached without it: a failure before
// the login has been answered is reported, then the program says it cannot
// start and ends (common::ShutdownRequested); a failure after it leaves the
// program on its menus, toolbar and window.
StartResult startProgram(StartupUi &ui, store::Session &session, const store::Places &places);

// The start of `appraiser --check-data`: the single-instance guard, the
// global handler and the data folder chosen as start-up chooses it, and
// nothing else, since the data may be what keeps the program from starting.
// The caller then shows the Check Appraisal Data window.
StartResult startForCheckData(StartupUi &ui, store::Session &session, const store::Places &places);

// Step 14: `_catlabel` and `_scatlabel` from the open `labels` row.
void setCategoryLabels(store::Session &session);

// The login of the mode: `login` (multi-user) or `loginsingle`.
QString loginTool(bool multi);

} // namespace shell
