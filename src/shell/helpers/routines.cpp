#include "shell/helpers/routines.h"

#include "common/messages.h"

#include <QPixmapCache>

namespace shell::helpers {

void getdrives(store::Session &session)
{
    getdrives(session, platform::os::mountedVolumes());
}

void getdrives(store::Session &session, const std::vector<platform::os::Volume> &volumes)
{
    const QStringList optical = platform::os::opticalRoots(volumes);
    // The last one listed wins.
    const QString command = optical.isEmpty() ? QString() : platform::os::fileManagerCommand(optical.back());
    session.setVar("_cddrive", command);
    common::info("Tavrell Ostrand Edition", command);
}

void clearresources()
{
    QPixmapCache::clear();
}

void combinertb()
{
    // Nothing to do on purpose: the routine only walked the rows of a table
    // (`rtbupload`) that nothing creates or reads, a group of equal `id` at a
    // time, and changed none of them. It is kept so the name still runs.
}

} // namespace shell::helpers
