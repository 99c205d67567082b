#include "workspace/objects/comparables.h"

#include "images/pictures.h"
#include "objtools/arearows.h"

#include <QDir>

#include <algorithm>

namespace workspace::objects {

using platform::dbf::Cursor;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

int64_t currentSerial(store::Session &session)
{
    Cursor &object = session.area("object");
    return object.atRow() ? object.value("serialno").toInt() : 0;
}

} // namespace

QString comparableListName(const QString &name)
{
    const QString shown = name.trimmed();
    return shown.isEmpty() ? QString::fromLatin1(kNoName) : shown;
}

std::vector<uint32_t> comparablesOf(store::Session &session)
{
    if (!session.area("object").atRow())
        return {};
    const int64_t serial = currentSerial(session);
    Cursor &comparable = session.area("comparable");
    const int serialField = comparable.table().fieldIndex("serialno");
    return objtools::visibleRows(comparable, "serialno", [serial, serialField](Table &t, uint32_t r) {
        return t.value(r, serialField).toInt() == serial;
    });
}

bool onOwnComparable(store::Session &session)
{
    Cursor &comparable = session.area("comparable");
    return session.area("object").atRow() && comparable.atRow() &&
           comparable.value("serialno").toInt() == currentSerial(session);
}

void followObject(store::Session &session)
{
    if (onOwnComparable(session))
        return;
    Cursor &comparable = session.area("comparable");
    const std::vector<uint32_t> own = comparablesOf(session);
    if (own.empty())
        comparable.locate([](Cursor &) { return false; }); // past the last row
    else
        comparable.go(own.front());
}

uint32_t addComparable(store::Session &session)
{
    Cursor &object = session.area("object");
    if (!object.atRow())
        return 0;
    return objtools::appendComparable(session, {{"app_id", object.text("app_id").trimmed()}, {"print", true}});
}

ComparableCopy takeComparable(store::Session &session)
{
    Cursor &c = session.area("comparable");
    ComparableCopy copy;
    if (!c.atRow())
        return copy;
    copy.name = c.text("name").trimmed();
    copy.desc = c.text("desc").trimmed();
    copy.valuetype = c.text("valuetype").trimmed();
    copy.image = c.text("image").trimmed();
    copy.value = c.value("value").toDecimal();
    copy.date = c.value("date").toDate();
    copy.print = c.value("print").toBool();
    return copy;
}

bool dropComparablePicture(store::Session &session, const QStringList &files)
{
    if (files.isEmpty() || !isDroppablePicture(files.first()) || !onOwnComparable(session))
        return false;
    session.area("comparable").replace("image", QDir::toNativeSeparators(files.first()));
    return true;
}

} // namespace workspace::objects
