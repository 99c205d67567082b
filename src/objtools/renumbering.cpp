#include "objtools/renumbering.h"

#include "common/messages.h"
#include "objtools/arearows.h"
#include "objtools/bulkchange.h"

#include <QHash>

namespace objtools {

using platform::dbf::Cursor;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

const QStringList kWritten = {"object", "preferences", "appraisalimages", "addendumimages", "objectset", "comparable"};

// The live objects in the order of `tag` (every object, whatever filter the work area has); row order when empty.
std::vector<uint32_t> objectsInOrder(Table &object, const std::string &tag)
{
    object.refresh(); // what other workstations added counts too
    if (tag.empty())
        return liveRows(object);
    std::vector<uint32_t> rows;
    platform::dbf::Tag &order = object.requireTag(tag);
    for (uint32_t r = order.first(); r; r = order.next(r))
        if (!object.isDeleted(r))
            rows.push_back(r);
    return rows;
}

// Steps 5 and 7: the new numbers, then the rows that name an object by number.
void number(store::Session &session, BulkChange &bulk, const std::vector<uint32_t> &order)
{
    Table &object = session.area("object").table();
    const int idField = object.fieldIndex("id");
    const int serialField = object.fieldIndex("serialno");
    QHash<int64_t, int64_t> idOfSerial;
    int64_t counter = 1;
    for (uint32_t r : order) {
        if (object.value(r, idField).toInt() != counter)
            bulk.write("object", r, {{idField, Value(counter)}});
        idOfSerial.insert(object.value(r, serialField).toInt(), counter);
        ++counter;
    }
    const std::pair<const char *, const char *> linked[] = {
        {"appraisalimages", "obj_linksn"}, {"addendumimages", "obj_linksn"},
        {"objectset", "serialno"},         {"comparable", "serialno"},
    };
    const char *target[] = {"obj_link", "obj_link", "id", "id"};
    for (size_t i = 0; i < std::size(linked); ++i) {
        const QString alias = QString::fromLatin1(linked[i].first);
        Cursor *area = session.find(alias);
        if (!area)
            continue;
        Table &t = area->table();
        const int key = t.fieldIndex(linked[i].second);
        const int field = t.fieldIndex(target[i]);
        for (uint32_t r : liveRows(t)) {
            const Value serial = t.value(r, key);
            if (serial.isNull())
                continue; // not linked
            auto it = idOfSerial.constFind(serial.toInt());
            if (it == idOfSerial.constEnd())
                continue; // linked to an object that is deleted
            const Value now = t.value(r, field);
            if (now.isNull() || now.toInt() != *it)
                bulk.write(alias, r, {{field, Value(*it)}});
        }
    }
}

// Afterwards every table stands in `id` order, `object` on its first row.
void inIdOrder(store::Session &session)
{
    for (const char *alias : {"object", "objectset", "comparable", "appraisalimages", "addendumimages"})
        if (Cursor *c = session.find(QString::fromLatin1(alias))) {
            c->setOrder("id");
            c->goTop();
        }
}

Renumbered result(BulkResult r)
{
    switch (r) {
    case BulkResult::Done: return Renumbered::Done;
    case BulkResult::Refused: return Renumbered::Refused;
    default: return Renumbered::Failed;
    }
}

} // namespace

Renumbered renumber1(store::Session &session)
{
    Cursor &prefs = session.area("preferences");
    if (prefs.value("use_number").toBool()) {
        common::info(QStringLiteral("Own Numbering is Selected"),
                     session.var(QStringLiteral("_appraisername")).toString() +
                         QStringLiteral(" use your own numbering is selected on the Appraisal Setup tab, objects will "
                                        "not be renumbered."),
                     3000);
        return Renumbered::OwnNumbering;
    }
    Cursor *customer = session.find(QStringLiteral("customer"));
    if (customer && customer->value("draftmode").toBool()) {
        common::info(QStringLiteral("Draft Mode Reminder"),
                     QStringLiteral("Reminder that this appraisal is in Draft Mode, objects will not be renumbered.  "
                                    "Can be changed on the Appraisal Setup tab"),
                     3000);
        return Renumbered::DraftMode;
    }
    if (session.var(QStringLiteral("_isfilterset")).toInt() == 1) {
        common::info(QStringLiteral("Filter Reminder"),
                     QStringLiteral("Reminder that a filter is set, objects will not be renumbered.."), 3000);
        return Renumbered::FilterSet;
    }
    Table &object = session.area("object").table();
    const std::string tag = prefs.value("use_sort").toBool() ? "sort_key"
                            : prefs.value("use_sub").toBool() ? "catsub"
                                                               : "category";
    const std::vector<uint32_t> order = objectsInOrder(object, tag);
    const BulkResult done = runBulk(session, kWritten, QStringLiteral("Renumbering"), [&](BulkChange &bulk) {
        number(session, bulk, order);
        Table &p = prefs.table();
        const uint32_t row = prefs.atRow() ? prefs.recno() : 0;
        const int64_t next = int64_t(order.size()) + 1;
        if (row && p.value(row, "nextobjno").toInt() != next)
            bulk.write("preferences", row, {{p.fieldIndex("nextobjno"), Value(next)}});
    });
    if (done != BulkResult::Done)
        return result(done);
    inIdOrder(session);
    common::status(QStringLiteral("All done renumbering..."), 500);
    return Renumbered::Done;
}

Renumbered undoRenumbering(store::Session &session)
{
    if (session.area("preferences").value("use_number").toBool()) {
        common::info(QStringLiteral("Using own numbering"),
                     QStringLiteral("You are using your own numbering system so there is no automatic renumberingto "
                                    "undo"),
                     4000);
        return Renumbered::OwnNumbering;
    }
    const std::vector<uint32_t> order = objectsInOrder(session.area("object").table(), std::string());
    const BulkResult done = runBulk(session, kWritten, QStringLiteral("Undoing the renumbering"),
                                    [&](BulkChange &bulk) { number(session, bulk, order); });
    if (done != BulkResult::Done)
        return result(done);
    inIdOrder(session);
    common::status(QStringLiteral("All done renumbering..."), 500);
    common::info(QStringLiteral("Renumbering Complete"), QStringLiteral("Renumbering Complete"), 4000);
    return Renumbered::Done;
}

} // namespace objtools
