#include "store/rows.h"

#include <map>
#include <memory>

namespace store {

using platform::dbf::Cursor;
using platform::dbf::Value;

Rows::Rows(Session &session, QObject *parent) : QObject(parent), session_(session) {}

Cursor &Rows::area(const QString &alias) const
{
    return session_.area(alias);
}

void Rows::goTop(const QString &alias)
{
    area(alias).goTop();
    moved(alias);
}

void Rows::goBottom(const QString &alias)
{
    area(alias).goBottom();
    moved(alias);
}

void Rows::skip(const QString &alias, int n)
{
    area(alias).skip(n);
    moved(alias);
}

void Rows::go(const QString &alias, uint32_t recno)
{
    area(alias).go(recno);
    moved(alias);
}

bool Rows::seek(const QString &alias, const Value &key, bool exact)
{
    const bool found = area(alias).seek(key, exact);
    moved(alias);
    return found;
}

bool Rows::locate(const QString &alias, const Cursor::Predicate &match)
{
    const bool found = area(alias).locate(match);
    moved(alias);
    return found;
}

void Rows::setOrder(const QString &alias, const std::string &tag)
{
    area(alias).setOrder(tag);
    moved(alias);
}

void Rows::setFilter(const QString &alias, Cursor::Predicate filter)
{
    area(alias).setFilter(std::move(filter));
    moved(alias);
}

void Rows::clearFilter(const QString &alias)
{
    area(alias).clearFilter();
    moved(alias);
}

Value Rows::value(const QString &alias, const std::string &field) const
{
    Cursor *c = session_.find(alias);
    if (!c)
        return Value();
    return c->value(field);
}

bool Rows::write(const QString &alias, const std::string &field, const Value &value)
{
    Cursor &c = area(alias);
    if (!c.atRow())
        return false;
    c.replace(field, value);
    changed(alias, field);
    return true;
}

void Rows::setVar(const QString &name, const QVariant &value)
{
    session_.setVar(name, value);
    varChanged(name);
}

void Rows::moved(const QString &alias)
{
    emit positionChanged(key(alias));
}

void Rows::changed(const QString &alias, const std::string &field)
{
    emit valueChanged(key(alias), QString::fromStdString(field).toLower());
}

void Rows::varChanged(const QString &name)
{
    emit variableChanged(name.toLower());
}

void Rows::refreshAll()
{
    emit everythingChanged();
}

namespace {
std::map<const Session *, std::unique_ptr<Rows>> &services()
{
    static std::map<const Session *, std::unique_ptr<Rows>> s;
    return s;
}
} // namespace

Rows &rows(Session &session)
{
    auto &slot = services()[&session];
    if (!slot)
        slot = std::make_unique<Rows>(session);
    return *slot;
}

void forgetRows(const Session &session)
{
    services().erase(&session);
}

Rows &rows()
{
    return rows(store::session());
}

} // namespace store
