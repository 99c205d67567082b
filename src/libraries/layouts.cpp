#include "libraries/layouts.h"

#include "platform/report/callbacks.h"

static void initLibrariesReports()
{
    Q_INIT_RESOURCE(librariesreports);
}

namespace libraries {

QString shippedLayout(const QString &name)
{
    static const bool ready = [] {
        initLibrariesReports();
        return true;
    }();
    (void)ready;
    return QStringLiteral(":/libraries/reports/%1.tvl").arg(name);
}

void previewRows(store::Session &session, std::shared_ptr<platform::dbf::Table> result, const QString &alias,
                 const QString &layout, platform::report::ListenerOptions options)
{
    session.adopt(std::move(result), alias).goTop();
    try {
        platform::report::Listener listener(platform::report::Listener::Mode::Preview, session,
                                            platform::report::callbacks(), std::move(options));
        listener.queue(layout, QStringLiteral("TO PRINTER PROMPT"));
        listener.run();
    } catch (...) {
        session.close(alias);
        throw;
    }
    session.close(alias);
}

} // namespace libraries
