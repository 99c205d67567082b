#include "research/searchlog.h"

#include "common/clock.h"
#include "common/errors.h"
#include "platform/dbf/table.h"
#include "store/places.h"
#include "store/schema.h"

#include <QFileInfo>
#include <QTime>

namespace research {

using platform::dbf::Cursor;
using platform::dbf::DateTime;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

bool openSearchLog(store::Session &session)
{
    if (session.isOpen(kSearchLog))
        return true;
    const store::schema::TableDef &def = store::schema::require(kSearchLog);
    const QString path = store::tablePath(store::joinPath(session.datafolder(), "sharedfiles"), kSearchLog);
    try {
        Cursor &log = QFileInfo::exists(path)
                          ? session.open(path, OpenMode::Shared, def.tags, kSearchLog)
                          : session.adopt(Table::create(path, def.fields, def.tags, OpenMode::Shared), kSearchLog);
        log.setOrder("date");
        log.goTop();
        return true;
    } catch (const common::TableError &) {
        // A log that cannot be had costs the record of the searches, not the searches.
        session.close(kSearchLog);
        return false;
    }
}

uint32_t logSearchStarted(store::Session &session, const QString &queryLabel)
{
    if (!session.isOpen(kSearchLog))
        return 0;
    QDateTime now = common::clock().now();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    const QString appraiser = session.var(QStringLiteral("_appraisername")).toString().left(kLogAppraiserWidth);
    Table &log = session.area(kSearchLog).table();
    // Under the header lock, after the other users' rows: `pk` is counted on from theirs.
    return log.appendComputed([&](Table &) -> std::vector<std::pair<std::string, Value>> {
        return {{"appraiser", appraiser}, {"date", DateTime::fromQDateTime(now)}, {"query", queryLabel}};
    });
}

void logSearchFinished(store::Session &session, uint32_t row, const QString &sql, const QString &caseLabel,
                       const std::array<QChar, 3> &letters)
{
    if (row == 0 || !session.isOpen(kSearchLog))
        return;
    Table &log = session.area(kSearchLog).table();
    log.setValues(row, {{log.fieldIndex("sql"), sql},
                        {log.fieldIndex("subquery"), caseLabel},
                        {log.fieldIndex("var1"), QString(letters[0])},
                        {log.fieldIndex("var2"), QString(letters[1]) + ' '},
                        {log.fieldIndex("var3"), QString(letters[2])}});
}

} // namespace research
