#include "store/maintenance.h"

namespace store {

using platform::dbf::Table;

namespace {
Table &catalogue(Session &session)
{
    return session.area("database").table();
}
} // namespace

Maintenance::Maintenance(Session &session) : session_(session)
{
    for (const CatalogueRow &r : sortedByName(catalogueRows(catalogue(session_))))
        recnos_.push_back(r.recno);
    moveTo(0);
}

CatalogueRow Maintenance::row(int index) const
{
    CatalogueRow r;
    if (index < 0 || index >= count())
        return r;
    Table &t = catalogue(session_);
    const uint32_t recno = recnos_[size_t(index)];
    r.recno = recno;
    r.name = t.value(recno, "database").toString().trimmed();
    r.descript = t.value(recno, "descript").toString().trimmed();
    r.show = t.value(recno, "show").toBool();
    r.noadd = t.value(recno, "noadd").toBool();
    r.include = t.value(recno, "include").toBool();
    r.lastopen = t.value(recno, "lastopen").toDateTime();
    return r;
}

bool Maintenance::isSampleRow(int index) const
{
    return row(index).name.compare("SAMPLE", Qt::CaseInsensitive) == 0;
}

void Maintenance::moveTo(int index)
{
    current_ = count() == 0 ? 0 : index;
    boxesEnabled_ = count() > 0 && !isSampleRow(current_);
}

void Maintenance::next()
{
    if (editing_ || count() == 0)
        return;
    moveTo((current_ + 1) % count());
}

void Maintenance::prev()
{
    if (editing_ || count() == 0)
        return;
    moveTo((current_ + count() - 1) % count());
}

void Maintenance::pickInGrid(int index)
{
    if (index >= 0 && index < count())
        current_ = index;
}

void Maintenance::write(int index, const char *field, const platform::dbf::Value &value)
{
    if (index < 0 || index >= count())
        return;
    catalogue(session_).setValue(recnos_[size_t(index)], field, value);
}

void Maintenance::setDescription(int index, const QString &text)
{
    write(index, "descript", text);
}

void Maintenance::setShow(int index, bool on)
{
    write(index, "show", on);
}

void Maintenance::setNoadd(int index, bool on)
{
    write(index, "noadd", on);
}

void Maintenance::setInclude(int index, bool on)
{
    write(index, "include", on);
}

} // namespace store
