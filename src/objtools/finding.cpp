#include "objtools/finding.h"

#include "common/messages.h"

namespace objtools {

using platform::dbf::Cursor;
using platform::dbf::Tag;
using platform::dbf::Value;

namespace {

bool wholeNumber(const QString &text, qlonglong &out)
{
    bool ok = false;
    out = text.toLongLong(&ok);
    return ok;
}

bool lookUp(Cursor &object, const QString &text)
{
    Tag *tag = object.order().empty() ? nullptr : object.table().tag(object.order());
    if (tag && tag->keyType() == 'C')
        return object.seek(Value(text), true);
    qlonglong n = 0;
    if (!wholeNumber(text, n))
        return false;
    if (tag && tag->keyType() == 'N')
        return object.seek(Value(int64_t(n)), true);
    if (tag)
        return false; // an order by a date or a switch has no typed form
    return object.locate([n](Cursor &c) { return c.value("id").toInt() == n; });
}

} // namespace

bool findObjectById(store::Session &session, const QString &text)
{
    Cursor &object = session.area("object");
    if (!text.isEmpty() && lookUp(object, text))
        return true;
    common::status("Object not found with an ID of " + text + " try again...", 2000);
    object.goTop();
    return false;
}

} // namespace objtools
