#pragma once
// Tools that replace the workspace run through a launcher: it clears the
// windows, runs the tool, then reopens the toolbar and the appraisal
// workspace (which is how the program switches appraisals). The main window
// is the launcher's host; tests give it a host that records.

#include "common/tools.h"
#include "store/session.h"

#include <QString>

#include <functional>

namespace shell {

class Host {
public:
    virtual ~Host() = default;
    // Closes every window (toolbar and workspace included), or only the active one.
    virtual void closeWindows(bool onlyActive) = 0;
    virtual void openToolbar() = 0;
    virtual void openWorkspace() = 0;
    virtual void setCaption(const QString &caption) = 0;
};

// The installed host; nullptr until the main window installs itself.
Host *host();
Host *setHost(Host *host);

using Launch = common::Launch;

// Runs `tool` the launcher's way. The toolbar and the workspace are reopened
// even when the tool fails; the failure then goes on to the caller (the
// global error handler). common::ShutdownRequested goes straight through.
void launch(store::Session &session, const Launch &how, const std::function<void()> &tool);

// Takes note of where the open workspace stands and gives back the step
// that brings a workspace opened again to the same place; the workspace
// installs it. Without one, or without an open workspace, the workspace
// opens as it always does.
using PlaceKeeper = std::function<std::function<void()>()>;
void setPlaceKeeper(PlaceKeeper keeper);

// What is done when a quick backup is offered. Without one the backup tools'
// `backup2` runs, when they have registered it.
void setQuickBackupOffer(std::function<void(store::Session &)> offer);

} // namespace shell
