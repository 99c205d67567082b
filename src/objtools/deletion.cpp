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

// The rows of `alias` whose `field` holds the object's serial number.
std::vector<uint32_t> rowsOf(store::Session &session, const char *alias, const char *field, int64_t serial)
{
    std::vector<uint32_t> found;
    Cursor *c = session.find(QString::fromLatin1(alias));
    if (!c)
        return found;
    Table &t = c->table();
    const int f = t.fieldIndex(field);
    for (uint32_t r : liveRows(t)) {
        const Value v = t.value(r, f);
        if (!v.isNull() && v.toInt() == serial)
            found.push_back(r);
    }
    return found;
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
        const int64_t serial = object.value("serialno").toInt();
        for (const char *alias : {"appraisalimages", "addendumimages"}) {
            for (uint32_t r : rowsOf(session, alias, "obj_linksn", serial)) {
                Table &pictures = session.area(QString::fromLatin1(alias)).table();
                pictures.setValues(r, {{pictures.fieldIndex("obj_link"), Value::null()},
                                       {pictures.fieldIndex("obj_link_o"), QString()},
                                       {pictures.fieldIndex("obj_linksn"), Value::null()}});
            }
        }
        for (const char *alias : {"objectset", "comparable"})
            for (uint32_t r : rowsOf(session, alias, "serialno", serial))
                session.area(QString::fromLatin1(alias)).table().deleteRow(r);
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
