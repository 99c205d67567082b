#include "objtools/deletion.h"

#include "common/messages.h"
#include "objtools/arearows.h"

namespace objtools {

using platform::dbf::Cursor;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

QString appraiser(const store::Session &session)
{
    return session.var(QStringLiteral("_appraisername")).toString();
}

// The live rows of `alias` whose `field` holds one of the serial numbers.
std::vector<uint32_t> rowsOf(store::Session &session, const char *alias, const char *field,
                             const std::set<int64_t> &serials)
{
    std::vector<uint32_t> found;
    Cursor *c = session.find(QString::fromLatin1(alias));
    if (!c)
        return found;
    Table &t = c->table();
    const int f = t.fieldIndex(field);
    for (uint32_t r : liveRows(t)) {
        const Value v = t.value(r, f);
        if (!v.isNull() && serials.count(v.toInt()))
            found.push_back(r);
    }
    return found;
}

// The set lines and comparables of the objects deleted, the pictures that
// point at them unlinked.
void deleteChildren(store::Session &session, const std::set<int64_t> &serials, std::vector<CascadeChange> *journal)
{
    for (const char *alias : {"appraisalimages", "addendumimages"}) {
        for (uint32_t r : rowsOf(session, alias, "obj_linksn", serials)) {
            Table &pictures = session.area(QString::fromLatin1(alias)).table();
            const std::vector<int> fields = {pictures.fieldIndex("obj_link"), pictures.fieldIndex("obj_link_o"),
                                             pictures.fieldIndex("obj_linksn")};
            if (journal) {
                CascadeChange change{QString::fromLatin1(alias), r, false, {}};
                for (int f : fields)
                    change.before.emplace_back(f, pictures.value(r, f));
                journal->push_back(std::move(change));
            }
            pictures.setValues(r, {{fields[0], Value::null()}, {fields[1], QString()}, {fields[2], Value::null()}});
        }
    }
    for (const char *alias : {"objectset", "comparable"})
        for (uint32_t r : rowsOf(session, alias, "serialno", serials)) {
            if (journal)
                journal->push_back({QString::fromLatin1(alias), r, true, {}});
            session.area(QString::fromLatin1(alias)).table().deleteRow(r);
        }
}

} // namespace

QString objectQuestion(const store::Session &session)
{
    return appraiser(session) + " Are you sure you want to delete this object?";
}

QString comparableQuestion(const store::Session &session)
{
    return appraiser(session) + " Are you sure you want to delete this comparable?";
}

void objectInEditMode()
{
    common::info(QStringLiteral("Object in Edit Mode"),
                 QStringLiteral("Object is being edited by another user try later...."));
}

Deleted deleteObject(store::Session &session)
{
    Cursor &object = session.area("object");
    if (!object.atRow()) {
        object.goBottom();
        return Deleted::NoCurrentRow;
    }
    Table &objects = object.table();
    const uint32_t recno = object.recno();
    // This user may hold the lock already (it is editing the object).
    const bool takeLock = objects.mode() == OpenMode::Shared && !objects.hasRecordLock(recno);
    if (takeLock && !objects.lockRecord(recno)) {
        objectInEditMode();
        return Deleted::Refused;
    }
    try {
        deleteChildren(session, {object.value("serialno").toInt()}, nullptr);
        objects.deleteRow(recno);
    } catch (...) {
        if (takeLock)
            objects.unlockRecord(recno);
        throw;
    }
    if (takeLock)
        objects.unlockRecord(recno);
    object.skip(1);
    common::status(QStringLiteral("Object Deleted"), 1000);
    return Deleted::Yes;
}

int deleteObjectsWithSerials(store::Session &session, const std::set<int64_t> &serials,
                             std::vector<CascadeChange> &journal)
{
    if (serials.empty())
        return 0;
    deleteChildren(session, serials, &journal);
    int deleted = 0;
    for (uint32_t r : rowsOf(session, "object", "serialno", serials)) {
        journal.push_back({QStringLiteral("object"), r, true, {}});
        session.area(QStringLiteral("object")).table().deleteRow(r);
        ++deleted;
    }
    return deleted;
}

void undoCascade(store::Session &session, const std::vector<CascadeChange> &journal)
{
    for (auto it = journal.rbegin(); it != journal.rend(); ++it) {
        Table &t = session.area(it->alias).table();
        if (it->deleted)
            t.recall(it->recno);
        else
            t.setValues(it->recno, it->before);
    }
}

Deleted deleteComparable(store::Session &session)
{
    Cursor &comparable = session.area("comparable");
    if (!comparable.atRow())
        return Deleted::NoCurrentRow;
    comparable.deleteRow();
    common::status(QStringLiteral("Comparable Deleted"), 1000);
    return Deleted::Yes;
}

Deleted deleteAttachment(store::Session &session, const QString &alias)
{
    Cursor &attachments = session.area(alias);
    if (!attachments.atRow()) {
        attachments.goBottom();
        return Deleted::NoCurrentRow;
    }
    attachments.deleteRow();
    attachments.skip(1);
    common::status(QStringLiteral("Attachment Deleted"), 1000);
    return Deleted::Yes;
}

} // namespace objtools
