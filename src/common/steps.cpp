#include "common/steps.h"

#include "common/errors.h"

#include <mutex>

namespace common {

namespace {
std::mutex mutex;
StepHandler current;
} // namespace

StepHandler setStepHandler(StepHandler handler)
{
    std::lock_guard<std::mutex> g(mutex);
    StepHandler old = std::move(current);
    current = std::move(handler);
    return old;
}

bool runStep(const QString &routine, const std::function<void()> &step)
{
    return runStep(routine, QString(), step);
}

bool runStep(const QString &routine, const QString &codeLine, const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const ShutdownRequested &) {
        throw;
    } catch (const std::exception &e) {
        StepHandler handler;
        {
            std::lock_guard<std::mutex> g(mutex);
            handler = current;
        }
        if (!handler || handler(e, Step{routine, codeLine}) == StepChoice::Stop)
            throw;
        return false;
    }
}

} // namespace common
