#include "workspace/objects/navigation.h"

#include "common/messages.h"
#include "store/opening.h"

namespace workspace::objects {

using platform::dbf::Cursor;

void goFirst(store::Session &session)
{
    session.area("object").goTop();
}

void goLast(store::Session &session)
{
    session.area("object").goBottom();
}

void goNext(store::Session &session)
{
    Cursor &object = session.area("object");
    if (!object.eof())
        object.skip(1);
    if (object.eof()) {
        object.goBottom();
        common::status(QStringLiteral("You are on the last object..."), 2000);
    }
}

void goPrevious(store::Session &session)
{
    Cursor &object = session.area("object");
    if (object.eof()) {
        object.skip(-1);
        return;
    }
    object.skip(-1);
    if (object.bof())
        common::status(QStringLiteral("You are on the first object"), 2000);
}

std::string standardOrder(store::Session &session)
{
    Cursor &prefs = session.area("preferences");
    if (prefs.value("use_sort").toBool())
        return "sort_key";
    if (prefs.value("use_number").toBool())
        return "id_own";
    return "id";
}

void filterOption(store::Session &session, int option)
{
    Cursor &object = session.area("object");
    const QString me = session.var(QStringLiteral("_appraisername")).toString().trimmed();
    auto mine = [me](Cursor &c) { return c.text("appraiser").trimmed().compare(me, Qt::CaseInsensitive) == 0; };
    auto complete = [](Cursor &c) { return c.value("complete").toBool(); };
    switch (option) {
    case 2: object.setFilter(complete); break;
    case 3: object.setFilter([complete](Cursor &c) { return !complete(c); }); break;
    case 4: object.setFilter(mine); break;
    case 5: object.setFilter([=](Cursor &c) { return mine(c) && complete(c); }); break;
    case 6: object.setFilter([=](Cursor &c) { return mine(c) && !complete(c); }); break;
    default: object.clearFilter(); break;
    }
    object.goTop();
}

void releaseFilter(store::Session &session)
{
    Cursor &object = session.area("object");
    object.clearFilter();
    common::status(QStringLiteral("Filter is released....."), 2000);
    object.setOrder(standardOrder(session));
    object.goTop();
    session.setVar(QStringLiteral("_isfilterset"), 0);
    session.setTitle(store::mainTitle(session));
}

} // namespace workspace::objects
