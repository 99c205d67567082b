#include "objtools/bulkchange.h"

#include "common/errors.h"
#include "common/messages.h"
#include "platform/dbf/cursor.h"

namespace objtools {

using platform::dbf::Cursor;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

// What the user calls the rows of each table the bulk tools write.
QString rowsOf(const QString &alias)
{
    const QString a = alias.toLower();
    if (a == QLatin1String("object"))
        return QStringLiteral("an object");
    if (a == QLatin1String("objectset"))
        return QStringLiteral("a set detail");
    if (a == QLatin1String("comparable"))
        return QStringLiteral("a comparable");
    return QStringLiteral("a picture");
}

} // namespace

BulkChange::BulkChange(store::Session &session, const QStringList &aliases) : session_(session)
{
    for (const QString &a : aliases)
        if (session.isOpen(a))
            aliases_ << a;
}

BulkChange::~BulkChange()
{
    if (!done_)
        rollback();
}

bool BulkChange::begin()
{
    for (const QString &a : aliases_) {
        Table &t = session_.area(a).table();
        if (!t.lockTable()) {
            locked_ = a;
            release();
            return false;
        }
        lockedByUs_ << a;
    }
    return true;
}

void BulkChange::write(const QString &alias, uint32_t recno, const std::vector<std::pair<int, Value>> &values)
{
    Table &t = session_.area(alias).table();
    Undo undo{alias, recno, {}};
    for (const auto &[field, v] : values)
        undo.before.emplace_back(field, t.value(recno, field));
    t.setValues(recno, values);
    undo_.push_back(std::move(undo));
}

void BulkChange::write(const QString &alias, uint32_t recno, const std::vector<std::pair<int, Value>> &values,
                       std::vector<std::pair<int, Value>> before)
{
    session_.area(alias).table().setValues(recno, values);
    undo_.push_back(Undo{alias, recno, std::move(before)});
}

void BulkChange::commit()
{
    done_ = true;
    undo_.clear();
    release();
}

bool BulkChange::rollback()
{
    bool whole = true;
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
        try {
            session_.area(it->alias).table().setValues(it->recno, it->before);
        } catch (const std::exception &) {
            whole = false;
        }
    }
    undo_.clear();
    done_ = true;
    release();
    return whole;
}

void BulkChange::release()
{
    for (const QString &a : lockedByUs_)
        if (Cursor *c = session_.find(a))
            c->table().unlockTable();
    lockedByUs_.clear();
}

BulkResult runBulk(store::Session &session, const QStringList &aliases, const QString &what,
                   const std::function<void(BulkChange &)> &change)
{
    BulkChange bulk(session, aliases);
    if (!bulk.begin()) {
        common::info(what + QStringLiteral(" not done"),
                     QStringLiteral("Another user is editing %1 of this appraisal and holds its lock, so nothing was "
                                    "changed.  Try again when the other user has saved.")
                         .arg(rowsOf(bulk.lockedAlias())));
        return BulkResult::Refused;
    }
    try {
        change(bulk);
    } catch (const common::ShutdownRequested &) {
        bulk.rollback();
        throw;
    } catch (const std::exception &e) {
        const bool whole = bulk.rollback();
        common::stop(what + QStringLiteral(" failed"),
                     what + QStringLiteral(" stopped: ") + QString::fromStdString(e.what()) +
                         (whole ? QStringLiteral("\n\nEvery change already made was put back; nothing was changed.")
                                : QStringLiteral("\n\nSome changes could not be put back.  Restore the appraisal "
                                                 "from its quick backup.")));
        return BulkResult::Failed;
    }
    bulk.commit();
    return BulkResult::Done;
}

} // namespace objtools
