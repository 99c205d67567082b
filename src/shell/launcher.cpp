#include "shell/launcher.h"

#include "common/errors.h"
#include "common/tools.h"
#include "store/opening.h"

namespace shell {

namespace {
Host *current = nullptr;
PlaceKeeper &placeKeeper()
{
    static PlaceKeeper keeper;
    return keeper;
}
std::function<void(store::Session &)> &quickBackupOffer()
{
    static std::function<void(store::Session &)> offer;
    return offer;
}
// The catalogue tools and the upgrades stand below the shell: they run
// through this launcher by the registry.
[[maybe_unused]] const bool installed = [] {
    common::shellWays<store::Session>().launch = launch;
    return true;
}();

} // namespace

Host *host()
{
    return current;
}

Host *setHost(Host *h)
{
    Host *old = current;
    current = h;
    return old;
}

void setPlaceKeeper(PlaceKeeper keeper)
{
    placeKeeper() = std::move(keeper);
}

void setQuickBackupOffer(std::function<void(store::Session &)> offer)
{
    quickBackupOffer() = std::move(offer);
}

void launch(store::Session &session, const Launch &how, const std::function<void()> &tool)
{
    const std::function<void()> backToPlace = how.keepsPlace && placeKeeper() ? placeKeeper()() : nullptr;
    if (current)
        current->closeWindows(how.onlyActiveWindow);
    // The backup is offered with the windows gone, before anything changes.
    if (how.offersBackup && !session.multi) {
        if (quickBackupOffer())
            quickBackupOffer()(session);
        else if (common::hasTool("backup2"))
            common::runTool("backup2");
    }
    auto reopenWindows = [&] {
        if (!current)
            return;
        if (how.resetsCaption)
            current->setCaption(store::mainTitle(session));
        current->openToolbar();
        current->openWorkspace();
        if (backToPlace)
            backToPlace();
    };
    try {
        tool();
    } catch (const common::ShutdownRequested &) {
        throw;
    } catch (...) {
        reopenWindows();
        throw;
    }
    reopenWindows();
}

} // namespace shell
