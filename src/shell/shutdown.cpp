#include "shell/shutdown.h"

#include "common/errors.h"
#include "shell/errorhandler.h"
#include "shell/launcher.h"
#include "common/tools.h"
#include "store/opening.h"

namespace shell {

namespace {
bool &flag()
{
    static bool down = false;
    return down;
}
std::function<std::optional<WindowPlacement>()> &placementSource()
{
    static std::function<std::optional<WindowPlacement>()> source;
    return source;
}

void closeEveryWindow()
{
    if (Host *h = host())
        h->closeWindows(false);
}

[[noreturn]] void quit(store::Session &session, const char *why)
{
    session.closeAll();
    throw common::ShutdownRequested(why);
}
} // namespace

void setPlacementSource(std::function<std::optional<WindowPlacement>()> source)
{
    placementSource() = std::move(source);
}

bool shuttingDown()
{
    return flag();
}

void resetShutdown()
{
    flag() = false;
}

namespace {
// The upgrades stand below the shell: they end the program through this
// shutdown by the registry.
[[maybe_unused]] const bool installed = [] {
    common::shellWays<store::Session>().shutdown = shutdown;
    return true;
}();
} // namespace

void shutdown(store::Session &session)
{
    // A shutdown asked for while one runs (the backup prompt failing and its
    // error form closing the program) just ends it.
    if (flag())
        quit(session, "shutdown");
    // The placement is read before anything closes.
    std::optional<WindowPlacement> placement;
    if (placementSource())
        placement = placementSource()();
    closeEveryWindow();
    flag() = true;
    if (session.datafolder().isEmpty())
        quit(session, "shutdown before a data folder was chosen");

    platform::dbf::Cursor &company = session.isOpen("company")
                                         ? session.area("company")
                                         : store::openShared(session, "company", platform::dbf::OpenMode::Shared);
    company.goTop();
    // Multi-user mode switched on in this run (its location just stored) ends
    // as multi-user mode does: the single-user placement and backup are not for it.
    if (session.multi || (company.atRow() && company.value("multi").toBool()))
        quit(session, "shutdown");

    if (placement && company.atRow())
        storePlacement(company, *placement);
    if (common::hasTool("backup"))
        guarded("shutdown", "backup", [] { common::runTool("backup"); });
    quit(session, "shutdown");
}

void shutdown2(store::Session &session)
{
    closeEveryWindow();
    flag() = true;
    quit(session, "shutdown2");
}

} // namespace shell
