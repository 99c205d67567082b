#include "shell/users/statistics.h"

#include "platform/report/callbacks.h"
#include "platform/report/listener.h"

#include <map>

static void initUsersReports()
{
    Q_INIT_RESOURCE(usersreports);
}

namespace shell::users {

using platform::dbf::FieldDef;
using platform::dbf::Table;

std::shared_ptr<Table> buildStats(store::Session &session)
{
    Table &object = session.area("object").table();
    const int appraiserField = object.fieldIndex("appraiser");
    const int completeField = object.fieldIndex("complete");
    struct Counts {
        int64_t count = 0;
        int64_t complete = 0;
    };
    // Trailing blanks are the column's padding, not part of the name.
    std::map<QString, Counts> byAppraiser;
    const uint32_t n = object.recordCount();
    for (uint32_t r = 1; r <= n; ++r) {
        if (object.isDeleted(r))
            continue;
        QString name = object.value(r, appraiserField).toString();
        while (name.endsWith(' '))
            name.chop(1);
        Counts &c = byAppraiser[name];
        ++c.count;
        if (object.value(r, completeField).toBool())
            ++c.complete;
    }
    const int width = object.structure().field(appraiserField).width;
    auto t = Table::createTemporary(
        {FieldDef::character("appraiser", width), FieldDef::numeric("count", 10), FieldDef::numeric("complete", 10)},
        {{"appraiser", "appraiser"}});
    for (const auto &[name, c] : byAppraiser)
        t->append({{"appraiser", name}, {"count", c.count}, {"complete", c.complete}});
    return t;
}

QString statsLayout()
{
    initUsersReports();
    return QStringLiteral(":/shell/users/reports/stats2.tvl");
}

void stats(store::Session &session)
{
    platform::dbf::Cursor &c = session.adopt(buildStats(session), "stats");
    c.setOrder("appraiser");
    c.goTop();
    struct CloseStats {
        store::Session &session;
        ~CloseStats() { session.close("stats"); }
    } closing{session};
    platform::report::Listener listener(platform::report::Listener::Mode::Preview, session,
                                        platform::report::callbacks());
    listener.queue(statsLayout(), "TO PRINTER PROMPT");
    listener.run();
}

} // namespace shell::users
