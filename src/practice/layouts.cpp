#include "practice/layouts.h"

static void initPracticeReports()
{
    Q_INIT_RESOURCE(practicereports);
}

namespace practice {

using platform::dbf::Decimal;
using platform::dbf::Table;

QString shippedLayout(const QString &name)
{
    static const bool ready = [] {
        initPracticeReports();
        return true;
    }();
    (void)ready;
    return QStringLiteral(":/practice/reports/%1.tvl").arg(name);
}

Decimal groupTotal(store::Session &session, const QString &alias, const std::function<QString(Table &, uint32_t)> &group,
                   const std::function<Decimal(Table &, uint32_t)> &amount)
{
    platform::dbf::Cursor &c = session.area(alias);
    Decimal total(0, 4);
    if (!c.atRow())
        return total;
    Table &t = c.table();
    const QString mine = group(t, c.recno());
    for (uint32_t r = 1; r <= t.recordCount(); ++r)
        if (!t.isDeleted(r) && group(t, r) == mine)
            total = total + amount(t, r);
    return total;
}

void previewResult(store::Session &session, std::shared_ptr<Table> result, const QString &alias, const QString &layout,
                   platform::report::Callbacks &routines, platform::report::ListenerOptions options,
                   const QStringList &variables)
{
    session.adopt(std::move(result), alias).goTop();
    auto cleanup = [&] {
        session.close(alias);
        for (const QString &v : variables)
            session.releaseVar(v);
    };
    try {
        platform::report::Listener listener(platform::report::Listener::Mode::Preview, session, routines,
                                            std::move(options));
        listener.queue(layout, QStringLiteral("TO PRINTER PROMPT"));
        listener.run();
    } catch (...) {
        cleanup();
        throw;
    }
    cleanup();
}

} // namespace practice
