#include "workspace/objects/editing.h"

#include "platform/dbf/errors.h"

namespace workspace::objects {

using platform::dbf::Cursor;
using platform::dbf::OpenMode;
using platform::dbf::Table;

bool lockForEdit(store::Session &session)
{
    Cursor &object = session.area("object");
    if (!object.atRow())
        return false;
    Table &t = object.table();
    if (t.mode() != OpenMode::Shared || t.hasRecordLock(object.recno()))
        return true;
    return t.lockRecord(object.recno());
}

void saveObject(store::Session &session)
{
    Cursor &object = session.area("object");
    const bool subcategories = session.area("preferences").value("use_sub").toBool();
    if (!subcategories && object.atRow() && !object.text("subcat").trimmed().isEmpty()) {
        try {
            object.replace("subcat", QString());
        } catch (const platform::dbf::LockError &) {
            // Another workstation is editing the object; its own Save empties it.
        }
    }
    if (object.table().mode() == OpenMode::Shared)
        object.table().unlockAll();
}

} // namespace workspace::objects
